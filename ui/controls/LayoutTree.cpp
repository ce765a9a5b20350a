#include "ui/controls/LayoutTree.h"

void LayoutTree(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        LayoutTree(child);
    if (window->GetSizer())
        window->Layout();
}
