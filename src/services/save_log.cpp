/*
 * Keeps captured log messages in one process-wide queue, with a mutex held for every access to it.
 * Adding a record cuts an overlong message, appends it and trims from the front, while a running
 * byte total spares the trim a walk over the queue.
 */
#include "services/save_log.h"

#include <utility>

namespace linkfall {
namespace {

struct Store {
    std::mutex mutex;
    std::deque<Logs> records;
    std::size_t bytes = 0;
    std::size_t dropped = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void SaveLog::AddLog(Logs record) {
    if (record.condition.size() > kMaxMessageBytes) {
        record.condition.resize(kMaxMessageBytes);
        // The mark comes on top of the limit: a 5000-byte message is stored as 4096 + 6 = 4102
        // bytes.
        record.condition += " [cut]";
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.bytes += record.condition.size() + record.stackTrace.size();
    store.records.push_back(std::move(record));
    while (store.records.size() > kMaxRecords || store.bytes > kMaxBytes) {
        const Logs& oldest = store.records.front();
        // Subtracted before the pop, which would leave the reference dangling.
        store.bytes -= oldest.condition.size() + oldest.stackTrace.size();
        store.records.pop_front();
        ++store.dropped;
    }
}

std::vector<Logs> SaveLog::GetLog() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return {store.records.begin(), store.records.end()};
}

std::size_t SaveLog::Dropped() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.dropped;
}

void SaveLog::Clear() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.records.clear();
    store.bytes = 0;
    store.dropped = 0;
}

}  // namespace linkfall
