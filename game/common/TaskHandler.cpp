#include "game/common/TaskHandler.h"

#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"

using namespace engine;

TaskRunner::TaskRunner(bool isExecuted, TimerTask task)
    : IsExecuted(isExecuted), StartTime(Time::time()), Task(std::move(task)) {}

void TaskHandler::AddTask(TimerTask task) {
    tasks.emplace_back(false, std::move(task));
}

void TaskHandler::AddTask(float delay, bool isRepeatable, std::function<void()> task) {
    AddTask(TimerTask{delay, isRepeatable, std::move(task)});
}

void TaskHandler::CheckTask() {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsExecuted) continue;
        if (Time::time() - tasks[i].StartTime < tasks[i].Task.Delay) continue;
        // A copy: the callback may add tasks and so move the list.
        std::function<void()> task = tasks[i].Task.Task;
        // A faulty task is reported and counts as run, so it cannot stall the walk.
        if (task) SafeCall(this, "TaskHandler task", task);
        if (i >= tasks.size()) break;
        TaskRunner& runner = tasks[i];
        if (runner.Task.IsRepeatble) {
            runner.IsExecuted = false;
            runner.StartTime = Time::time();
        } else {
            runner.IsExecuted = true;
            tasks.erase(tasks.begin() + std::ptrdiff_t(i));
        }
    }
}

void TaskHandler::Update() {
    CheckTask();
}
