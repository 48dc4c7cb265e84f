# Sources of engine/store.
