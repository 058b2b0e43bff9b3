#pragma once
// A menu popped up at the pointer, as for a right click; choosing an item sends its owner
// WM_COMMAND with the item's id.

#include <string>
#include <vector>

#include "platform/base/Win32Types.h"

class CContextMenu {
public:
    // '&' marks the mnemonic, as in every menu text.
    void AddItem(UINT command, const char* text);
    // Shows the menu at the pointer for the event being handled, unless it has no items; it goes
    // away by itself.
    void PopUp(HWND owner) const;

private:
    struct Item {
        UINT command;
        std::string text;
    };
    std::vector<Item> items_;
};
