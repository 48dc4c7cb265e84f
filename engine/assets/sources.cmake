# Sources of engine/assets.
