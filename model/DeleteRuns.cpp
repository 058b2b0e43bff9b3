#include "model/DeleteRuns.h"

void DeleteRuns(CObArray* list)
{
    for (int i = 0; i < list->GetSize(); ++i)
        delete list->GetAt(i);
    list->SetSize(0, -1);
}
