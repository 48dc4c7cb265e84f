# Sources of Classes/games/rummy: the Rummy table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RummyJsonParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RummyGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RummyGameViewHand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RummyGameViewPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RummyGameViewDeclare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RummyGameViewRestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerView_Rummy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Card_India.cpp)
# The pure hand rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/RummyHand.cpp)
