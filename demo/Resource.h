#pragma once
// Identifiers of the program's resources and commands.

constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDS_ABOUTBOX = 101;
constexpr unsigned IDD_ORVANTO2_DIALOG = 102;
constexpr unsigned IDR_MAINFRAME = 128;
// The hidden group box that marks where the view goes.
constexpr int IDC_PLACEHOLDER = 1000;
// The view's child window id.
constexpr unsigned IDC_VIEW = 100;
// The About item of the system menu.
constexpr unsigned IDM_ABOUTBOX = 0x0010;
