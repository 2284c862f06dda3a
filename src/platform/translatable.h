#pragma once
// TR_NOOP(context, text) marks a text the window shows in the user's
// language. It is the English literal itself, so the engine and the tests
// see the text unchanged (two marked literals side by side still join into
// one); lupdate collects it under the context for the translation files, and
// the front ends look it up where they show it (the window; the command
// line for the texts of boxes, front/cli/cli_translation.h).
// The contexts: "MainWindow" and "CompareWindow" for captions and hints of
// the controls, "FileDialog" for titles and filter names, "Messages" for the
// texts of boxes (one line of a box, or a whole box).
//
// A text with a value in it (a file name, a number, a reason) is never glued
// together around a marked piece: its sentence is one marked pattern with
// places %1..%9 for the values, filled by Compose (platform/composed_text.h),
// so the translator sees the whole sentence and may move the values. A
// plural is two patterns chosen by the number ("%1 subtitle was" / "%1
// subtitles were"), which serves English and German alike.
#define TR_NOOP(context, text) text
