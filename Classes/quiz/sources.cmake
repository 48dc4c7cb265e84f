# Sources of Classes/quiz.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QuizQuestion.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/IntroScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MathQuiz.cpp)
