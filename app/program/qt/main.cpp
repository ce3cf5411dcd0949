/*
 * Qt entry: installs the platform parts, then passes StartProgram's result through FinishRun.
 */
#include "app/program/program.h"
#include "app/qt/shell.h"

int main() {
  chatmock::InstallPlatformParts();
  return chatmock::FinishRun(chatmock::StartProgram());
}
