// Identifiers of Orvik's resources, shared by the resource script and the
// code. Plain macros, so that the resource compiler reads this file too.
#pragma once

#define IDD_ORVIK_MAIN 102
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDR_MAINFRAME 128
#define IDM_ABOUTBOX 0x0010

#define IDC_PLAIN_LIST 1000
#define IDC_ITEM_LIST 1001
#define IDC_DROP_LIST 1002
#define IDC_PATH_EDIT 1003
