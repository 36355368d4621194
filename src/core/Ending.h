#pragma once

#include <functional>

// Where the program's end stands, and the one place that decides, for every way an end comes,
// what is saved and when the program ends. The main window tells it what came and does what it
// answers; the save kept for a dying display and the messages of the handlers ask it.
//
// Opening ──opened()──▶ Running ──an end that saves──▶ Ending ──saved──▶ Ended
//    │                    │  ▲                           │
//    │                    │  └──told──┐                  └─save fails─▶ SaveFailed ──▶ Ended
//    └──any end──▶ Ended  └─session save fails─▶ SaveFailed
//
// Only Running holds a size of the user's that is not yet saved: every other state writes
// nothing. A failed save of the session is told, and then the program goes on as before it, so
// that a later end saves again. The program is asked to end exactly once, on the way into Ended.
class Ending {
public:
    enum class State {
        // The open sequence runs: nothing of the user's to save yet.
        Opening,
        // The window is the user's.
        Running,
        // The orderly save runs: an end that comes meanwhile only ends.
        Ending,
        // A save failed and is being reported (or the session manager wanted no report): while
        // its report is on screen nothing writes and nothing is reported again; after a save at
        // the end, never again.
        SaveFailed,
        // The program was asked to end; it says and shows nothing more.
        Ended,
    };
    enum class Way {
        Quit,
        CloseButton,
        CloseBox,
        // The missing-data dialog has closed.
        MissingData,
        // SIGTERM, SIGHUP or SIGINT.
        EndSignal,
        // The desktop session saves before it ends: the program goes on.
        SessionSave,
        // The display went away and Qt ends the program without any handler of ours: only the
        // line kept beforehand is written.
        DyingDisplay,
    };
    struct Decision {
        // The size is saved (for a dying display: the line kept for it is written).
        bool save = false;
        // The program ends, after the save.
        bool quit = false;
        friend bool operator==(const Decision &, const Decision &) = default;
    };

    // The rule: what `way` brings about in `state`.
    static Decision decide(State state, Way way);

    // `quit` asks the platform to end the program; it is called once at most.
    explicit Ending(std::function<void()> quit);

    State state() const { return m_state; }
    // The program was asked to end: no message of a handler is shown any more.
    bool ended() const { return m_state == State::Ended; }
    // Whether a size is kept for a dying display now.
    bool keepsForDyingDisplay() const { return decide(m_state, Way::DyingDisplay).save; }

    // The open sequence has run to its end.
    void opened();
    // `way` has come: the caller saves as the answer says, then calls finish() with it.
    Decision comes(Way way);
    // The save that comes() asked for failed; the caller reports it, once.
    void saveFailed();
    // Ends the program if the decision says so and no earlier end has: an end that came while
    // the save's failure was on screen has already. A save that lets the program go on (the
    // session's) leaves the window to the user again, whether it failed or not.
    void finish(const Decision &decision);

private:
    State m_state = State::Opening;
    std::function<void()> m_quit;
};
