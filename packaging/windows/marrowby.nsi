; The Windows installer: marrowby.exe, its icon and the German catalogues into
; Program Files for every user of the machine, a Start-menu entry and an
; uninstaller that Windows lists with name, version and publisher. /S installs
; and uninstalls silently. Built by the marrowby-installer target, which
; defines VERSION, VERSION_MAJOR, VERSION_MINOR, STAGE (the staged
; installation) and OUTFILE.

Unicode true
; The 64-bit stub: Program Files is the 64-bit one, the registry view the
; program's own, and Debian's 64-bit Wine can run it.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Marrowby"
!define PUBLISHER "Korvalen GmbH"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!define MUI_ICON "${STAGE}\marrowby.ico"
!define MUI_UNICON "${STAGE}\marrowby.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\marrowby.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the language of the technician's Windows, English
; where that is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

; Per machine: the Start-menu entry is every user's.
Function .onInit
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Install"
    SetOutPath "$INSTDIR"
    File "${STAGE}\marrowby.exe"
    File "${STAGE}\marrowby-cli.exe"
    File "${STAGE}\marrowby.ico"
    SetOutPath "$INSTDIR\locale\de\LC_MESSAGES"
    File "${STAGE}\locale\de\LC_MESSAGES\marrowby.mo"
    File "${STAGE}\locale\de\LC_MESSAGES\wxstd-3.2.mo"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\marrowby.exe" "" "$INSTDIR\marrowby.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\marrowby.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes exactly what the installer put there. The technician's settings
; (the language chosen, in the user's part of the registry) stay, as does
; anything else found in the folders, which are removed only when empty.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\locale\de\LC_MESSAGES\marrowby.mo"
    Delete "$INSTDIR\locale\de\LC_MESSAGES\wxstd-3.2.mo"
    RMDir "$INSTDIR\locale\de\LC_MESSAGES"
    RMDir "$INSTDIR\locale\de"
    RMDir "$INSTDIR\locale"
    Delete "$INSTDIR\marrowby.ico"
    Delete "$INSTDIR\marrowby.exe"
    Delete "$INSTDIR\marrowby-cli.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
