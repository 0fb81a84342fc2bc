// What Windows itself reads from a shortcut and from the registry, for
// wine.sh (built there with MinGW-w64 and run under Wine), printed as UTF-8
// one a line:
//   winquery.exe lnk FILE            the shortcut's target, then its working folder
//   winquery.exe reg HKLM|HKCU KEY VALUE   a string value of the 64-bit registry
//   winquery.exe clip                the text on the clipboard
// Status 1 when the shortcut, the value or the text cannot be read, 2 on
// wrong use.
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <stdio.h>
#include <wchar.h>

static void PutLine(const wchar_t *text) {
  char bytes[4 * 32768];
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL) > 0)
    fputs(bytes, stdout);
  fputc('\n', stdout);
}

static int ReadShortcut(const wchar_t *file) {
  IShellLinkW *link = NULL;
  IPersistFile *persist = NULL;
  wchar_t text[32768];
  if (FAILED(CoInitialize(NULL)) ||
      FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                              (void **)&link)) ||
      FAILED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&persist)) ||
      FAILED(IPersistFile_Load(persist, file, STGM_READ)))
    return 1;
  // The target as the shell resolves it, from the item list; the path the
  // link also stores is in the ANSI code page and loses what it cannot hold.
  PIDLIST_ABSOLUTE items = NULL;
  if (IShellLinkW_GetIDList(link, &items) != S_OK || !SHGetPathFromIDListW(items, text))
    return 1;
  PutLine(text);
  if (FAILED(IShellLinkW_GetWorkingDirectory(link, text, 32768)))
    text[0] = 0;
  PutLine(text);
  return 0;
}

static int ReadValue(const wchar_t *root, const wchar_t *key, const wchar_t *value) {
  HKEY hive = wcscmp(root, L"HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  wchar_t text[32768];
  DWORD size = sizeof text;
  if (RegGetValueW(hive, key, value, RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, NULL, text, &size) !=
      ERROR_SUCCESS)
    return 1;
  PutLine(text);
  return 0;
}

static int ReadClipboard(void) {
  if (!OpenClipboard(NULL))
    return 1;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const wchar_t *text = data ? GlobalLock(data) : NULL;
  if (text) {
    PutLine(text);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text ? 0 : 1;
}

int wmain(int argc, wchar_t **argv) {
  if (argc == 3 && wcscmp(argv[1], L"lnk") == 0)
    return ReadShortcut(argv[2]);
  if (argc == 5 && wcscmp(argv[1], L"reg") == 0)
    return ReadValue(argv[2], argv[3], argv[4]);
  if (argc == 2 && wcscmp(argv[1], L"clip") == 0)
    return ReadClipboard();
  fputs("usage: winquery.exe lnk FILE | reg HKLM|HKCU KEY VALUE | clip\n", stderr);
  return 2;
}
