/*
 * Entry point: the exit status is FinishRun's result for StartProgram.
 */
#include "app/program.h"
#include "app/qt/shell.h"

int main() { return chatmock::FinishRun(chatmock::StartProgram()); }
