# The Vevi Plus round on the real screen: the deal, the draws, the squeeze,
# the results and the end of the round.
vevi_add_test(veviplus_hand_test
  SOURCES ../../core/CoreTestEnv.cpp ../../messages/DispatchTestEnv.cpp veviplus_round_test.cpp
          veviplus_squeeze_test.cpp veviplus_result_test.cpp
  LIBS client)
