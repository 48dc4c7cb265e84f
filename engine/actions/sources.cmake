# Sources of engine/actions.
