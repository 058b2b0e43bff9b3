#pragma once

#include "platform/base/CString.h"

// "Orvanto2 1.0.0.1": the internal name and the file version of the version resource, the
// version written with dots.
CString VersionText();
