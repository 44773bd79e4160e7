// The two "about" dialogs of what is installed beside the program: the Toolpods (add-on tools) of
// "\PlugIns\*.QEG" with their icon, version, publisher, link and description, and the content
// providers of "\Providers\*.QPI" with logo, link, address, phone, fax and description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

inline constexpr int kToolpodsAboutDialogId = 2010;
inline constexpr int kProvidersDialogId = 2019;

struct ToolpodAboutEntry {
  char DisplayName[128];
  char DeveloperName[128];
  char DeveloperURL[512];
  char DisplayDescription[512];
  char Version[48];
  int32_t RefID;
  HICON icon;
};

struct ProviderRecord {
  char Name[128];
  char URL[512];
  char Addr1[128];
  char Addr2[128];
  char CityStateZIP[512];
  char Country[128];
  char Phone[50];
  char Fax[50];
  char Description[222];
  HBITMAP logo;
};

// The descriptors of the folder, read once each in the folder's order (a file that cannot be
// read is passed over); the Toolpods' RefID defaults to 1000 + the file's place.
std::vector<ToolpodAboutEntry> ReadToolpodAboutEntries();
std::vector<ProviderRecord> ReadProviderRecords();
// Ascending RefID.
void SortToolpodAboutEntries(ToolpodAboutEntry* entries, int count);
// The contact lines of labels 15 to 21: the address lines that are given, one empty line after
// them when there was one, then "Phone: %s" and "Fax: %s" when given.
std::vector<std::string> ProviderContactLines(const ProviderRecord& provider);
// True for the web addresses the dialogs open: http:// and https:// ones.
bool IsWebAddress(const char* address);

int ShowToolpodsAboutDialog();
int ShowProductProvidersDialog();
INT_PTR CALLBACK ToolpodsAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ProvidersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
