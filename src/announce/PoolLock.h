#pragma once

#include <QPointer>

#include <utility>
#include <vector>

struct BrimlowControls;
class QAction;
class QWidget;

// While a beacon draw waits for its round, the pool it closed must stay as the room heard it:
// the commands that would change a list or start another draw are disabled, and those it
// disabled are enabled again when the draw is made or called off.
class PoolLock
{
public:
    explicit PoolLock(const BrimlowControls &ui);
    ~PoolLock();
    PoolLock(const PoolLock &) = delete;
    PoolLock &operator=(const PoolLock &) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
    std::vector<std::pair<QPointer<QAction>, bool>> actions_;
};
