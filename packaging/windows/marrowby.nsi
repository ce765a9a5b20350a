; The Windows installer: marrowby.exe, its icon and the German catalogues into
; Program Files for every user of the machine, a Start-menu entry and an
; uninstaller that Windows lists with name, version and publisher. /S installs
; and uninstalls silently. Neither touches a file while Marrowby runs: they ask
; for it to be closed, or silently end with exit code 3 (RUNS_EXIT_CODE).
; Installing over an older version replaces its files and keeps its one
; uninstall entry. Built by the marrowby-installer target, which
; defines VERSION, VERSION_MAJOR, VERSION_MINOR, STAGE (the staged
; installation) and OUTFILE.

Unicode true
; The 64-bit stub: Program Files is the 64-bit one, the registry view the
; program's own, and Debian's 64-bit Wine can run it.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Marrowby"
!define PUBLISHER "Korvalen GmbH"
; The names under which the window program marks itself running
; (app/WindowsRunningMark.cpp): this session's, and the machine's for
; another user's session.
!define SESSION_MARK "Local\Korvalen.Marrowby.Running"
!define MACHINE_MARK "Global\Korvalen.Marrowby.Running"
; Silent ends: Marrowby runs and nothing was changed; or files of the
; installation could not be removed, and it stays listed to be uninstalled again.
!define RUNS_EXIT_CODE 3
!define NOT_REMOVED_EXIT_CODE 4
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION_MAJOR}.${VERSION_MINOR}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!define MUI_ICON "${STAGE}\marrowby.ico"
!define MUI_UNICON "${STAGE}\marrowby.ico"
!define MUI_ABORTWARNING
; The installer runs as an administrator, maybe another account's whose
; credentials were given: started from here the program would keep the
; language chosen in that account. Explorer starts it as the user signed in to
; the desktop. Not ticked: the technician asks for it.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsSignedInUser
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The installer speaks the language of the technician's Windows (NSIS picks
; the one matching the user's interface language), English where that is
; neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString MarrowbyRuns ${LANG_ENGLISH} "Marrowby is running. Close Marrowby, then choose Retry."
LangString MarrowbyRuns ${LANG_GERMAN} "Marrowby läuft noch. Schließen Sie Marrowby und wählen Sie dann „Wiederholen“."
LangString FilesNotRemoved ${LANG_ENGLISH} "Some of Marrowby's files could not be removed. Close Marrowby and uninstall it again."
LangString FilesNotRemoved ${LANG_GERMAN} "Einige Dateien von Marrowby konnten nicht entfernt werden. Schließen Sie Marrowby und deinstallieren Sie es erneut."

; Sets $R0 to 1 if the running mark NAME exists. Another account's mark
; may not be opened, which tells just as well that it exists.
!macro FIND_RUNNING_MARK NAME
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${NAME}") p .r1 ?e'
    Pop $2
    ${If} $1 P<> 0
        System::Call 'kernel32::CloseHandle(p r1)'
        StrCpy $R0 1
    ${ElseIf} $2 = 5
        StrCpy $R0 1
    ${EndIf}
!macroend

; Sets $R0 to 1 if the installed program FILE runs: Windows does not let a
; running program's file be opened for writing. This also finds a version
; from before the running mark, and a settings transfer on the command line,
; which sets no mark.
!macro FIND_RUNNING_PROGRAM FILE
    ${If} ${FileExists} "$INSTDIR\${FILE}"
        ClearErrors
        FileOpen $1 "$INSTDIR\${FILE}" a
        ${If} ${Errors}
            StrCpy $R0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
!macroend

; Returns once Marrowby does not run. While it runs, asks for it to be closed
; (Retry) or ends (Cancel, exit code 1); silently ends with RUNS_EXIT_CODE.
; Called before any file is touched.
!macro WAIT_UNTIL_MARROWBY_CLOSED UN
Function ${UN}WaitUntilMarrowbyClosed
    ${Do}
        StrCpy $R0 0
        !insertmacro FIND_RUNNING_MARK "${SESSION_MARK}"
        !insertmacro FIND_RUNNING_MARK "${MACHINE_MARK}"
        !insertmacro FIND_RUNNING_PROGRAM "marrowby.exe"
        !insertmacro FIND_RUNNING_PROGRAM "marrowby-cli.exe"
        ${If} $R0 = 0
            Return
        ${EndIf}
        ${If} ${Silent}
            SetErrorLevel ${RUNS_EXIT_CODE}
            Quit
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(MarrowbyRuns)" IDRETRY retry
        SetErrorLevel 1
        Quit
        retry:
    ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_MARROWBY_CLOSED ""
!insertmacro WAIT_UNTIL_MARROWBY_CLOSED "un."

; Per machine: the Start-menu entry is every user's.
Function .onInit
    SetShellVarContext all
    Call WaitUntilMarrowbyClosed
FunctionEnd

Function un.onInit
    SetShellVarContext all
    Call un.WaitUntilMarrowbyClosed
FunctionEnd

Function StartAsSignedInUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\marrowby.exe"'
FunctionEnd

Section "Install"
    ; Marrowby may have been started while the pages were shown.
    Call WaitUntilMarrowbyClosed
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

; Ends the uninstalling if a file could not be removed (the error flag):
; the uninstaller, its entry and the Start-menu entry stay, so that the
; installation remains listed and can be uninstalled again.
!macro STOP_IF_NOT_REMOVED
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "$(FilesNotRemoved)" /SD IDOK
        SetErrorLevel ${NOT_REMOVED_EXIT_CODE}
        Abort
    ${EndIf}
!macroend

; Removes exactly what the installer put there. The technician's settings
; (the language chosen, in the user's part of the registry) stay, as does
; anything else found in the folders, which are removed only when empty.
; The programs go first: one that is held leaves the installation whole.
Section "Uninstall"
    Call un.WaitUntilMarrowbyClosed
    ClearErrors
    Delete "$INSTDIR\marrowby.exe"
    Delete "$INSTDIR\marrowby-cli.exe"
    !insertmacro STOP_IF_NOT_REMOVED
    Delete "$INSTDIR\locale\de\LC_MESSAGES\marrowby.mo"
    Delete "$INSTDIR\locale\de\LC_MESSAGES\wxstd-3.2.mo"
    Delete "$INSTDIR\marrowby.ico"
    !insertmacro STOP_IF_NOT_REMOVED
    RMDir "$INSTDIR\locale\de\LC_MESSAGES"
    RMDir "$INSTDIR\locale\de"
    RMDir "$INSTDIR\locale"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; Run in place (_?=), the uninstaller cannot remove its own file, nor
    ; therefore the folder; whoever ran it so removes them.
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
