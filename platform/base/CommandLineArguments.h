#pragma once
// The program's arguments as main() received them, kept before the toolkit takes its own out.

#include "platform/base/CStringArray.h"

void SetCommandLineArguments(int argc, char** argv);
// Every argument after the program's name, in order.
const CStringArray& GetCommandLineArguments();
