#include "core/Ending.h"

#include <utility>

Ending::Decision Ending::decide(State state, Way way)
{
    if (state == State::Ended) {
        // Asked to end already: the close that quitting brings, a late signal.
        return {};
    }
    // Only a window that is the user's saves; while the save has had its turn or the window
    // still opens, an end only ends. The session's save lets the program go on, as the session
    // manager asks, and a dying display ends it without us.
    return {.save = state == State::Running,
            .quit = way != Way::SessionSave && way != Way::DyingDisplay};
}

Ending::Ending(std::function<void()> quit) : m_quit(std::move(quit)) {}

void Ending::opened()
{
    if (m_state == State::Opening) {
        m_state = State::Running;
    }
}

Ending::Decision Ending::comes(Way way)
{
    const Decision decision = decide(m_state, way);
    if (decision.save && decision.quit) {
        m_state = State::Ending;
    }
    return decision;
}

void Ending::saveFailed()
{
    m_state = State::SaveFailed;
}

void Ending::finish(const Decision &decision)
{
    if (decision.quit && m_state != State::Ended) {
        m_state = State::Ended;
        m_quit();
    } else if (decision.save && !decision.quit && m_state == State::SaveFailed) {
        m_state = State::Running;
    }
}
