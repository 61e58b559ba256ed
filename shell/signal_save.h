// Saving the student's place from a signal handler, when the program is dying of a failed check
// (abort): the same "rec" and "record" lines the session end writes, built without allocating
// and written with plain system calls only, so that it is safe whatever state the program is in.
#pragma once

// Arms the save for the session as it stands (call once the command line is read): keeps a copy
// of what the lines need that is not a number.
void arm_signal_save();
// The save itself (async-signal-safe). Does nothing when the session has saved already or is
// saving right now, or when the session's numbers are no longer ones a program accepts.
void save_from_signal();

// The normal save marks its progress, so that the one above never writes a second time.
void note_saving_started();
void note_saving_finished();
