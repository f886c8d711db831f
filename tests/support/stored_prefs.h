#pragma once
// A preference file kept in memory for tests: what it holds between "runs"
// (worlds) and how often the store wrote it.

#include <memory>

#include "platform/prefs/prefs.h"

namespace test_support {

struct StoredPrefs {
    av::PrefEntries entries;
    int writes = 0;
};

class MemoryFile : public av::PrefsBackingFile {
public:
    explicit MemoryFile(StoredPrefs& stored) : stored_(stored) {}
    av::PrefEntries load() override { return stored_.entries; }
    void write_all(const av::PrefEntries& entries) override {
        stored_.entries = entries;
        ++stored_.writes;
    }

private:
    StoredPrefs& stored_;
};

}  // namespace test_support
