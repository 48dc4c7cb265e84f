#pragma once
// The score codes of the Vevi Plus table. Pure: no node, no engine.

// The score shown for a server score: 1000s straight (11), 2000s straight
// flush (12), 3000s three faces (13), 4000s three of a kind (14), from 5000
// the last digit of the points, anything else as sent.
int tinhDiem2(int score);
