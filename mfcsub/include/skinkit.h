// The skinning kit: after SkinKitStartup every dialog (window class "#32770") created on the
// thread takes the colours of the chosen section of the open skin file, and its child controls
// the colours of their kind's section. Without a readable skin file nothing changes.
//
// Skin file: plain text, one "[Section]" line per section, then "Key = R, G, B" lines; keys
// Background and Text; sections Dialog (or the name passed to SkinKitChooseDialogSkin), Static,
// Button, ListBox; what a control's section leaves out comes from the dialog section. Lines
// starting with ';' or '#' are comments.
#pragma once

#include <windows.h>

BOOL WINAPI SkinKitStartup(HINSTANCE hInstance);
// FALSE when the file cannot be read or holds no section; the windows then stay unskinned.
BOOL WINAPI SkinKitOpenSkin(LPCSTR lpszSkinFile);
BOOL WINAPI SkinKitChooseDialogSkin(LPCSTR lpszSection);
