#include "model/SharedStyle.h"

// The default record keeps the reference made with it, so it is never freed.
SharedStyle::SharedStyle()
{
    static Record* const defaultRecord = new Record;
    record_ = defaultRecord;
    record_->refs.fetch_add(1, std::memory_order_relaxed);
}

SharedStyle::SharedStyle(const CTextStyle& style) : record_(new Record(style)) {}

SharedStyle::SharedStyle(const SharedStyle& other) noexcept : record_(other.record_)
{
    record_->refs.fetch_add(1, std::memory_order_relaxed);
}

SharedStyle& SharedStyle::operator=(const SharedStyle& other) noexcept
{
    if (record_ == other.record_)
        return *this;
    other.record_->refs.fetch_add(1, std::memory_order_relaxed);
    Release();
    record_ = other.record_;
    return *this;
}

SharedStyle::~SharedStyle()
{
    Release();
}

void SharedStyle::Release() noexcept
{
    // The last holder needs no atomic step: nobody else can see the record.
    if (record_->refs.load(std::memory_order_acquire) == 1 ||
        record_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete record_;
}

CTextStyle& SharedStyle::Edit()
{
    if (record_->refs.load(std::memory_order_acquire) != 1) {
        Record* own = new Record(record_->style);
        Release();
        record_ = own;
    }
    return record_->style;
}
