#pragma once

#include "platform/base/CObArray.h"

// Deletes every object of the list through its virtual destructor, skipping nulls, and empties
// the list.
void DeleteRuns(CObArray* list);
