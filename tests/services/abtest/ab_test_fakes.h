/*
 * Lets a test fix each random draw in advance and inspect what was stored, with no file and no
 * chance involved. The queues, the counters and the int map are public, so a test fills them
 * before the call and reads them after it. Nothing resets itself, so state left from one case
 * carries into the next unless the test clears it.
 */
#pragma once
// Scripted draws and an in-memory plain store for the A/B tests' tests.

#include <deque>
#include <map>
#include <string>

#include "frame/data_service.h"
#include "frame/json_service.h"
#include "services/abtest/ab_test_random.h"

namespace linkfall::testing {

/// Hands out the queued draws in order; an empty queue gives the lower bound.
class ScriptedABRandom final : public IABTestRandom {
public:
    // A queued value is used up even when max <= min makes the answer min. Otherwise it is not
    // checked against the range: a queued 9 for Range(0, 4) comes back as 9.
    int Range(int min, int max) override {
        ++intDraws;
        if (ints.empty()) return min;
        const int value = ints.front();
        ints.pop_front();
        return max <= min ? min : value;
    }
    float Range(float min, float) override {
        ++floatDraws;
        if (floats.empty()) return min;
        const float value = floats.front();
        floats.pop_front();
        return value;
    }
    std::deque<int> ints;
    std::deque<float> floats;
    int intDraws = 0;
    int floatDraws = 0;
};

/// Ints only, as the A/B module stores them; counts the saves.
class MemoryData final : public IDataService {
public:
    MemoryData() : IDataService(m_JsonModule) {}
    void SetInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    // Float and string writes are dropped, so reading them back gives the caller's default and
    // HasKey stays false.
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    int GetInt(std::string_view key, int defaultValue) override {
        const auto found = ints.find(std::string(key));
        return found == ints.end() ? defaultValue : found->second;
    }
    bool GetBool(std::string_view key, bool defaultValue) override {
        return GetInt(key, defaultValue ? 1 : 0) != 0;
    }
    float GetFloat(std::string_view, float defaultValue) override { return defaultValue; }
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    bool HasKey(std::string_view key) override { return ints.contains(std::string(key)); }
    bool Save() override {
        ++saves;
        return true;
    }

    std::map<std::string, int> ints;
    int saves = 0;

private:
    JsonDotNetModule m_JsonModule;
};

}  // namespace linkfall::testing
