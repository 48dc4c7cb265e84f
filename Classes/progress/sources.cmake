# Sources of Classes/progress (header-only records so far).
