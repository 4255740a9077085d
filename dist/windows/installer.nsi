; The Windows installer: the program's folder (as in the zip) under Program Files, a Start menu
; entry, an optional desktop shortcut, and an uninstaller that removes what was installed.
; makensis gets VERSION, HOMEPAGE, SOURCE (the program's folder), FILELIST and OUTFILE from
; scripts/windows/package.sh.
;
; Installer pages: welcome, licence, folder, progress, finish ("Run Pitwright" ticked, "Create a
; desktop shortcut" not). A silent install (/S) shows no finish page: it makes no desktop shortcut
; and starts nothing.
;
; The uninstaller asks on a page of its own whether to remove the user's settings (the registry
; key HKCU\Software\Quillon's Tools\Pitwright, ticked) and the backups Export All made
; (%LOCALAPPDATA%\Pitwright\backups, not ticked). Qt's shader caches and the program's lock
; files are always removed. A silent uninstall (/S) keeps both settings and backups unless asked
; with /REMOVESETTINGS and /REMOVEBACKUPS: an administrator removing the program from many
; computers should not lose its users' data by default.
Target amd64-unicode
!include "MUI2.nsh"
!include "nsDialogs.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

Name "Pitwright ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Pitwright"
InstallDirRegKey HKLM "Software\Pitwright" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
; No "Nullsoft Install System" line under the pages (an empty text would bring it back).
BrandingText " "
; The version information Explorer shows for setup.exe, as the program's own (pitwright.rc.in).
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "Pitwright"
VIAddVersionKey /LANG=0 "CompanyName" "Pitwright developers"
VIAddVersionKey /LANG=0 "FileDescription" "Pitwright ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) 2026 Pitwright developers. GNU GPL version 3 or later."
; Sharp on every monitor; the Windows versions it knows (all, the default) are listed in its own
; manifest.
ManifestDPIAware true
!define MUI_ICON "${SOURCE}\pitwright.ico"
!define MUI_UNICON "${SOURCE}\pitwright.ico"
!define MUI_ABORTWARNING
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pitwright"
; Where the program keeps the user's data (src/core/location/SettingsStore.cpp, and Qt's
; application data and cache folders of an application named "Pitwright" with no organisation).
!define SETTINGS_KEY "Software\Quillon's Tools\Pitwright"
!define USER_DATA "$LOCALAPPDATA\Pitwright"
; Where earlier versions kept the backups; the program moves them to USER_DATA when it can.
!define OLD_USER_DATA "$APPDATA\Pitwright"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pitwright.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Pitwright"
; The finish page's second box (meant for a readme) makes the desktop shortcut.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Create a desktop shortcut"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
UninstPage custom un.UserDataPage un.UserDataPageLeave
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var RemoveSettings
Var RemoveBackups
Var SettingsBox
Var BackupsBox

Function .onInit
    SetRegView 64
FunctionEnd

Function CreateDesktopShortcut
    SetShellVarContext all
    CreateShortcut "$DESKTOP\Pitwright.lnk" "$INSTDIR\pitwright.exe"
FunctionEnd

Section "Pitwright"
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\Pitwright.lnk" "$INSTDIR\pitwright.exe"
    WriteRegStr HKLM "Software\Pitwright" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pitwright"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Pitwright developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pitwright.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; What "Installed apps" shows as the size: the folder as installed, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetRegView 64
    ; Shown: settings ticked, backups not. Silent: both kept unless a switch asks.
    ${If} ${Silent}
        StrCpy $RemoveSettings ${BST_UNCHECKED}
    ${Else}
        StrCpy $RemoveSettings ${BST_CHECKED}
    ${EndIf}
    StrCpy $RemoveBackups ${BST_UNCHECKED}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/REMOVESETTINGS" $1
    ${IfNot} ${Errors}
        StrCpy $RemoveSettings ${BST_CHECKED}
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/REMOVEBACKUPS" $1
    ${IfNot} ${Errors}
        StrCpy $RemoveBackups ${BST_CHECKED}
    ${EndIf}
FunctionEnd

Function un.UserDataPage
    !insertmacro MUI_HEADER_TEXT "Your Settings and Backups" \
        "Choose what of your own to remove with Pitwright."
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
        Abort
    ${EndIf}
    SetShellVarContext current
    ${NSD_CreateLabel} 0 0 100% 16u \
        "Pitwright itself is removed in any case. Tick what else should go:"
    Pop $0
    ${NSD_CreateCheckbox} 0 24u 100% 12u "Remove my &settings (window, camera, last files used)"
    Pop $SettingsBox
    ${NSD_SetState} $SettingsBox $RemoveSettings
    ${NSD_CreateLabel} 12u 38u -12u 20u \
        "The game's location stays: other tools share it."
    Pop $0
    ${NSD_CreateCheckbox} 0 64u 100% 12u "Remove the &backups Export All made, in:"
    Pop $BackupsBox
    ${NSD_SetState} $BackupsBox $RemoveBackups
    ${NSD_CreateLabel} 12u 78u -12u 20u "${USER_DATA}\backups"
    Pop $0
    nsDialogs::Show
FunctionEnd

Function un.UserDataPageLeave
    ${NSD_GetState} $SettingsBox $RemoveSettings
    ${NSD_GetState} $BackupsBox $RemoveBackups
FunctionEnd

; Removes the folders qtshadercache-* in the folder, and the folder when it is left empty.
!macro un.RemoveShaderCaches folder
    FindFirst $0 $1 "${folder}\qtshadercache*"
    ${DoWhile} $1 != ""
        RMDir /r "${folder}\$1"
        FindNext $0 $1
    ${Loop}
    FindClose $0
    RMDir "${folder}"
!macroend

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Pitwright.lnk"
    Delete "$DESKTOP\Pitwright.lnk"
    ; Only what the installer put there: the file list comes from package.sh.
    !include "${FILELIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Pitwright"

    ; The user's own data. Always: the shader caches Qt made for the program (Qt 6 keeps them
    ; in a folder all its programs share, %LOCALAPPDATA%\cache, or the program's own when that
    ; cannot be written; named after the architecture, qtshadercache-*: entries of other Qt
    ; programs are made again when they next start) and the lock files in the backups folder. The
    ; rest as chosen. Folders go only when nothing else is left in them.
    SetShellVarContext current
    !insertmacro un.RemoveShaderCaches "$LOCALAPPDATA\cache"
    !insertmacro un.RemoveShaderCaches "${USER_DATA}\cache"
    RMDir /r "${USER_DATA}\backups\.locks"
    ${If} $RemoveSettings == ${BST_CHECKED}
        ; Only the program's own key: the organisation's key holds the game's location, shared
        ; with its other tools, and their own keys.
        DeleteRegKey HKCU "${SETTINGS_KEY}"
    ${EndIf}
    ${If} $RemoveBackups == ${BST_CHECKED}
        RMDir /r "${USER_DATA}\backups"
        RMDir /r "${OLD_USER_DATA}\backups"
    ${EndIf}
    RMDir "${USER_DATA}\backups"
    RMDir "${USER_DATA}"
    RMDir "${OLD_USER_DATA}"
SectionEnd
