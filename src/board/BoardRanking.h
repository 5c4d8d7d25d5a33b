#pragma once
// The order in which the board's searches visit their results (matches to claim, moves to hint).

// Ranks n values: ranks start as 0, 1, 2, ...; then for each position j and each later position
// k in turn, ranks j and k are exchanged when the value at rank j is lower than the value at
// rank k. The ranks end in descending order of value, the first being the first index that holds
// the largest value; ties keep the order that exchange leaves them in. The work is done on fixed
// scratch arrays, without the n * n comparisons of doing it literally.
void rankByExchange(const int* values, int* ranks, int n);
