# The round half's pure rules: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/VeviPlusRoundRules.cpp)
