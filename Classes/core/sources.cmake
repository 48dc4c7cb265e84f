# Sources of Classes/core (rules_sources go to target rules, the rest to client).
