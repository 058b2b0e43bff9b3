#pragma once
// The base of everything that receives messages: a static message map a class, each chained to
// the map of its base class.

#include "platform/base/CObject.h"
#include "platform/window/Messages.h"

class CCmdTarget;

struct MessageMapEntry {
    UINT message;
    // For WM_COMMAND: the command id the entry handles; otherwise 0.
    UINT id;
    LRESULT (*handler)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    // Null for the root of the chain.
    const MessageMap* (*base)();
    // Ends with an entry whose handler is null.
    const MessageMapEntry* entries;
};

class CCmdTarget : public CObject {
public:
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();

    // The first entry for the message (and, for WM_COMMAND, the command id) in this class's
    // map or, failing that, in the maps of its bases; null when none handles it.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT id) const;

protected:
    CCmdTarget() = default;
};
