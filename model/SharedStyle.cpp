#include "model/SharedStyle.h"

// The default record keeps the reference made with it, so it is never freed.
SharedStyle::SharedStyle()
{
    static Record* const defaultRecord = new Record;
    record_ = defaultRecord;
    __atomic_add_fetch(&record_->refs, 1, __ATOMIC_RELAXED);
}

SharedStyle::SharedStyle(const CTextStyle& style) : record_(new Record(style)) {}

SharedStyle::SharedStyle(const SharedStyle& other) noexcept : record_(other.record_)
{
    __atomic_add_fetch(&record_->refs, 1, __ATOMIC_RELAXED);
}

SharedStyle& SharedStyle::operator=(const SharedStyle& other) noexcept
{
    if (record_ == other.record_)
        return *this;
    __atomic_add_fetch(&other.record_->refs, 1, __ATOMIC_RELAXED);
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
    if (__atomic_load_n(&record_->refs, __ATOMIC_ACQUIRE) == 1 || __atomic_sub_fetch(&record_->refs, 1, __ATOMIC_ACQ_REL) == 0)
        delete record_;
}

CTextStyle& SharedStyle::Edit()
{
    if (__atomic_load_n(&record_->refs, __ATOMIC_ACQUIRE) != 1) {
        Record* own = new Record(record_->style);
        Release();
        record_ = own;
    }
    return record_->style;
}
