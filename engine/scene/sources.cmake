# Sources of engine/scene.
