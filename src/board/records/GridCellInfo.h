#pragma once

// One cell of the board's 6 x 6 table, as the board keeps it and as peer
// messages carry it: the candy's equation in plain values (-1 for none, op
// 'Z' for no operator).
struct GridCellInfo {
    int num1;
    int num2;
    int i;
    int j;
    int tag;
    char op;
    int candyIndex;
    char skillCode[50];  // at most 49 bytes and the terminator
    int skillTypeSequence;
    int correctAnswer;
    int answer;
    bool isCorrect;
};
