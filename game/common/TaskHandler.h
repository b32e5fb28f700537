#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

// A callback to run once after Delay seconds of scaled game time, or every Delay seconds.
struct TimerTask {
    float Delay = 0;
    bool IsRepeatble = false;
    std::function<void()> Task;
};

// A registered task and the game time its delay counts from.
struct TaskRunner {
    TaskRunner(bool isExecuted, TimerTask task);

    bool IsExecuted = false;
    double StartTime = 0;  // scaled game time at registration, or at the last run
    TimerTask Task;
};

// Runs due timed tasks once a frame. The task list is shared by every handler and outlives
// them, so a task added before any handler exists runs as soon as one is active (with two
// active handlers, tasks are looked at twice a frame).
class TaskHandler : public engine::Component {
public:
    static inline std::vector<TaskRunner> tasks;

    static void AddTask(TimerTask task);
    static void AddTask(float delay, bool isRepeatable, std::function<void()> task);

    // One walk over the list. A one-shot task is removed when it runs, and the walk then
    // moves on to the next index, so the task that slid into its place waits for the next
    // frame. Tasks added by a callback join the end and may run in the same walk.
    void CheckTask();
    void Update() override;
};
