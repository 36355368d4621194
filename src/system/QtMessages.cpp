#include "system/QtMessages.h"

#include <QLoggingCategory>
#include <array>
#include <atomic>
#include <cstring>

namespace {

// A few places in the program listen; the lists never grow on the heap, and a place is filled
// before the count that lets the handler read it.
template <typename Listener> struct Listeners {
    std::array<Listener, 4> places{};
    std::atomic<std::size_t> count{0};

    void add(Listener listener)
    {
        const std::size_t filled = count.load();
        if (filled == places.size()) {
            qFatal("QtMessages: more listeners than places for them");
        }
        places[filled] = listener;
        count.store(filled + 1);
    }
};

Listeners<QtMessages::Watcher> watchers;
Listeners<QtMessages::Interceptor> interceptors;

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// Whether the user's logging rules (QT_LOGGING_RULES, qtlogging.ini) let warnings of Qt's
// default category through: they stay on for the handler below, which then leaves them out of
// the output itself.
std::atomic<bool> defaultWarningsShown{true};

bool inDefaultCategory(const char *category)
{
    return category == nullptr || std::strcmp(category, "default") == 0;
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::size_t watching = watchers.count.load();
    for (std::size_t i = 0; i < watching; ++i) {
        watchers.places[i](type, context, text);
    }
    if (type == QtWarningMsg && inDefaultCategory(context.category) &&
        !defaultWarningsShown.load()) {
        return;
    }
    const std::size_t intercepting = interceptors.count.load();
    for (std::size_t i = 0; i < intercepting; ++i) {
        if (interceptors.places[i](type, context, text)) {
            return;
        }
    }
    previousHandler(type, context, text);
}

// Qt asks the filter whenever a category is made or the rules change, under its own lock. The
// user's rules decide as before; only the default category's warnings stay on, so that the
// display plugins' last words reach the watchers even where the rules switched warnings off
// (EmergencySave_posix.cpp has those words).
void filterCategory(QLoggingCategory *category)
{
    previousFilter(category);
    if (inDefaultCategory(category->categoryName())) {
        defaultWarningsShown.store(category->isWarningEnabled());
        category->setEnabled(QtWarningMsg, true);
    }
}

void installHandler()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Qt hands back its default handler when no other was installed. The one before is asked
    // for first (putting back Qt's own meanwhile), and only then is onMessage set, so that it
    // never runs without the handler it hands on to.
    previousHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(onMessage);
}

// Only a watcher hears switched-off warnings: without one, Qt's filter stays as it is.
void installFilter()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Qt runs a new filter over every category before it hands back the one before: so that one
    // is asked for first (putting back Qt's own meanwhile), and only then is the new one set.
    previousFilter = QLoggingCategory::installFilter(nullptr);
    QLoggingCategory::installFilter(filterCategory);
}

} // namespace

void QtMessages::watch(Watcher watcher)
{
    installHandler();
    installFilter();
    watchers.add(watcher);
}

void QtMessages::intercept(Interceptor interceptor)
{
    installHandler();
    interceptors.add(interceptor);
}

void QtMessages::show(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    previousHandler(type, context, text);
}
