// The registry keys that the checkers walk and their records repair, below their roots.
#pragma once

#define APP_PATHS_KEY "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths"
#define UNINSTALL_KEY "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
#define SERVICES_KEY "SYSTEM\\CurrentControlSet\\Services"
#define SHARED_DLLS_KEY "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"
#define HELP_FILES_KEY "SOFTWARE\\Microsoft\\Windows\\Help"
#define FONTS_KEY "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"
#define RUN_KEY "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"
