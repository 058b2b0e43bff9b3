#pragma once

#include "platform/resources/Resources.h"

// The program's resources, for SetProgramResources: the two dialogs, the string table, the icon
// and the version record.
const ProgramResources& DemoResources();
