#pragma once

#include <QString>

// What a screen reader is told when the window moves to another day: the date line as shown
// (day name, date and, where there is one, the Sunday's name) and then the watchword, as one
// text of sentences. The date line's line breaks become sentence ends, so that the voice pauses
// where the eye sees a new line; runs of white space are said as one.
QString dayAnnouncement(const QString &dateLine, const QString &watchwordText);
