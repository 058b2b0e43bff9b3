#include "model/CMarkupLayout.h"

#include "model/DeleteRuns.h"

CMarkupLayout::~CMarkupLayout()
{
    DeleteRuns(&runs);
}
