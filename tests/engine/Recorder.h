/*
 * Lets engine tests check which callbacks ran, how often and in what order. Recorders append one
 * text entry per callback to a single journal shared by the whole test program, and tests look
 * entries up by exact text. The journal outlives each engine, so a test must clear it before it
 * starts.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

namespace test {

// A shared journal of moments, so tests can check the order across objects.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline long IndexOf(const std::string& entry) {
    auto& journal = Journal();
    auto found = std::find(journal.begin(), journal.end(), entry);
    // Position of the first match, or -1, which compares lower than any real index.
    return found == journal.end() ? -1 : static_cast<long>(found - journal.begin());
}

inline long CountOf(const std::string& entry) {
    auto& journal = Journal();
    return static_cast<long>(std::count(journal.begin(), journal.end(), entry));
}

// Writes "<object>.<Moment>" for every moment; Order gives its creation order.
template <int OrderNumber>
class Recorder : public engine::Behaviour {
public:
    // Every non-zero order gets the same name, so a third order would need a name of its own.
    static constexpr const char* kTypeName = OrderNumber == 0 ? "Recorder" : "EarlyRecorder";
    static void Describe(engine::TypeBuilder<Recorder>& type) { type.Order(OrderNumber); }

    void OnCreate() override { Note("Create"); }
    void OnStart() override { Note("Start"); }
    void OnFrame() override { Note("Frame"); }
    void OnPhysicsStep() override { Note("PhysicsStep"); }
    void OnLateFrame() override { Note("LateFrame"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnEnterBackground() override { Note("EnterBackground"); }

    void Note(const std::string& moment) { Journal().push_back(object().name() + "." + moment); }
};

using LateRecorder = Recorder<0>;
using EarlyRecorder = Recorder<-10>;

}  // namespace test
