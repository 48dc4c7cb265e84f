# Sources of engine/testing.
