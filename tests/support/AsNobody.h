#pragma once

#include <QString>
#include <sys/types.h>

// Runs the test's code as a user without rights on root's files, for as long as it lives.
// The superuser (CI runs as root) may read and write whatever the permission bits say, so the
// permission cases are played as "nobody". Without root it changes nothing: permission bits
// bind an ordinary user already. The program folder's folders must allow that user in.
class AsNobody {
public:
    // The user and group "nobody".
    static constexpr uid_t id = 65534;

    // Switches only where `needed`: a table's rows that need no switch pass false.
    explicit AsNobody(bool needed = true);
    ~AsNobody();
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

    // False when the switch was needed and failed; the test then cannot show the case.
    bool ok() const { return m_ok; }

    // Lets other users read `folder` and everything below it, as they may read an installed
    // program folder; the test then takes the rights away from the one file it is about.
    static void openToOthers(const QString &folder);

private:
    bool m_switched = false;
    bool m_ok = true;
};
