#pragma once
// One listed table of a room reply; its fields come with the room handling.

struct TableDataSubRoom {};
