#pragma once

#include <atomic>
#include <utility>

#include "model/CTextStyle.h"
#include "platform/base/RecordPool.h"

// A text style its holders share: a copy copies a pointer to one immutable record, and a holder
// that changes its style first gets a record of its own. Runs and pieces hold their look so: a
// document's hundreds of thousands of runs have a few dozen looks.
class SharedStyle {
public:
    // The default style, one record for every holder: blank runs of empty lines come by the
    // million.
    SharedStyle();
    SharedStyle(const CTextStyle& style);  // NOLINT: a style converts to a shared one
    SharedStyle(const SharedStyle& other) noexcept;
    SharedStyle& operator=(const SharedStyle& other) noexcept;
    ~SharedStyle();

    const CTextStyle& operator*() const { return record_->style; }
    const CTextStyle* operator->() const { return &record_->style; }
    // The style to change, this holder's alone: copied first while others share it.
    CTextStyle& Edit();
    // Whether both hold one record, and so one style.
    bool Shares(const SharedStyle& other) const { return record_ == other.record_; }
    friend void swap(SharedStyle& a, SharedStyle& b) noexcept { std::swap(a.record_, b.record_); }

private:
    // Counts change atomically, as CString's do, so that a copy may cross to another thread.
    // Records come by the thousand: they share slabs of a pool.
    struct Record : PooledRecord<Record> {
        Record() = default;
        explicit Record(const CTextStyle& other) : style(other) {}

        std::atomic<int> refs{1};
        CTextStyle style;
    };

    void Release() noexcept;

    Record* record_;
};
