# Sources of engine/spine.
