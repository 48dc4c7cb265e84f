# Sources of engine/scene.
# Sprites, text, shapes, masks, progress and particles.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scale9Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClippingNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemQuad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleBatchNode.cpp
)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Node.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scheduler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GLView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionFadeBL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionShrinkGrow.cpp
)
