#pragma once
// A map of bounded size that forgets the entry used longest ago.

#include <cstddef>
#include <list>
#include <map>
#include <utility>

template <typename Key, typename Value>
class LruCache {
public:
    explicit LruCache(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    // The value stored for key, now the most recently used, or null.
    Value* Find(const Key& key)
    {
        auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    // Stores value for key (replacing any there), dropping the least recently used when full.
    Value& Insert(const Key& key, Value value)
    {
        auto found = index_.find(key);
        if (found != index_.end()) {
            entries_.erase(found->second);
            index_.erase(found);
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        if (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

    size_t Size() const { return entries_.size(); }
    void Clear()
    {
        index_.clear();
        entries_.clear();
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    size_t capacity_;
    Entries entries_;
    std::map<Key, typename Entries::iterator> index_;
};
