<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Alle Rechte vorbehalten.</translation>
    </message>
    <message id="service-streaming">
        <source>Ustream</source>
        <translation>Ustream</translation>
    </message>
    <message id="service-twitter">
        <source>Twitter</source>
        <translation>Twitter</translation>
    </message>
    <message id="service-facebook">
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message id="account-streaming">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="account-twitter">
        <source>%2 @%1 (%3)</source>
        <translation>%2 @%1 (%3)</translation>
    </message>
    <message id="account-facebook">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="dont-show-again">
        <source>Don't show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Willkommen bei %1. 
Mit dieser Anwendung werden die für das Live-Streaming erforderlichen Einstellungen auf Ihre Kamera übertragen.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Schließen Sie eine Kamera mit Live-Streaming-Unterstützung an, schalten Sie sie ein und klicken Sie auf „Weiter“. 
HINWEIS: Zurzeit ist keine Kamera mit Live-Streaming-Unterstützung angeschlossen.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Schließen Sie eine Kamera mit Live-Streaming-Unterstützung an, schalten Sie sie ein und klicken Sie auf „Weiter“. 
HINWEIS: Zurzeit sind zwei oder mehr Kameras mit Live-Streaming-Unterstützung angeschlossen.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Auswählen...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Streaming-Dienste</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Soziale Medien</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>Netzwerk-SSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Sicherheitsmethode:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Videoziel:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Videogröße:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Aufnahme:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Nachrichten posten auf:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Nachricht:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Einrichtung erforderlich</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (nicht geprüft)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Einrichtung unvollständig</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Nicht speichern</translation>
    </message>
    <message id="video-size-176">
        <source>320 x 176</source>
        <translation>320 x 176</translation>
    </message>
    <message id="video-size-360">
        <source>640 x 360</source>
        <translation>640 x 360</translation>
    </message>
    <message id="video-size-480">
        <source>864 x 480</source>
        <translation>864 x 480</translation>
    </message>
    <message id="video-size-720">
        <source>1280 x 720</source>
        <translation>1280 x 720</translation>
    </message>
    <message id="wifi-subtitle">
        <source>Set up the Wi-Fi network used for streaming.</source>
        <translation>Richten Sie das Wi-Fi-Netzwerk ein, das für das Streaming verwendet wird.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="security-wep">
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message id="security-wpa">
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message id="show-password">
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Geben Sie Ihre Kontodaten und die gewünschten Einstellungen für den Streaming-Dienst ein.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Video automatisch auf dem %1-Server speichern.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Keine Kanäle vorhanden</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Für jedes mit der Kamera verbundene Konto in sozialen Netzwerken wird Ihre persönliche Nachricht beim Start des Live-Streamings automatisch veröffentlicht.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>Die Autorisierung kann jederzeit von Ihnen oder von der Social-Media-Website widerrufen werden. Schlägt das Posten in sozialen Medien aus diesem Grund fehl, stellen Sie die Verbindung hier erneut her.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Am Ende Ihrer Nachricht wird ein Link zum Kanal angefügt.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>SSID auswählen</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Wählen Sie die SSID aus, mit der sich Ihre Kamera verbinden soll.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Netzwerke werden gesucht…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Keine Netzwerke gefunden.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Keine Suche möglich: Der Systemnachrichtenbus (D-Bus) ist nicht erreichbar.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Keine Suche möglich: NetworkManager läuft nicht.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Keine Suche möglich: Der WLAN-Dienst von Windows läuft nicht.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Keine Suche möglich: Dieser Computer hat kein Wi-Fi-Gerät.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Keine Suche möglich: NetworkManager hat keine Netzwerkliste geliefert.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Gespeichertes Passwort verwenden</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, auf diesem Computer gespeichert</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, auf diesem Computer gespeichert, nicht in Reichweite</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Auf diesem Computer gespeichert</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Auf diesem Computer gespeichert; nicht in Reichweite</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Gespeichertes Passwort wird von diesem Computer abgefragt…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Dieses System bietet keine gespeicherten Netzwerke.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Der Systemnachrichtenbus (D-Bus) ist nicht erreichbar.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Gespeichertes Passwort nicht verwendet: NetworkManager läuft nicht.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Das Netzwerk ist hier nicht mehr gespeichert.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Das System hat das Auslesen nicht erlaubt.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Es liegt in Ihrem Schlüsselbund, nicht beim System.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Das Netzwerk fragt jedes Mal nach dem Passwort.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Für das Netzwerk ist kein Passwort gespeichert.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Das Netzwerk nutzt 802.1X-Anmeldung (Enterprise).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Das Netzwerk nutzt nur WPA3, das die Kamera nicht kann.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Die Kamera kennt die Sicherheit des Netzwerks nicht.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Gespeichertes Passwort nicht verwendet: WEP-Schlüssel brauchen 5 oder 13 Zeichen, 10 oder 26 Hexziffern.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Gespeichertes Passwort nicht verwendet: Es passt nicht in die Einstellungen der Kamera.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Gespeichertes Passwort nicht verwendet: NetworkManager hat es nicht herausgegeben.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Die für die Videoübertragung erforderlichen Einstellungen sind unvollständig. 
Nehmen Sie die fehlenden Einstellungen später vor.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Die zum Speichern des Videos erforderlichen Einstellungen sind unvollständig. 
Nehmen Sie die fehlenden Einstellungen später vor.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Die geänderten Einstellungen jetzt auf die Kamera übertragen?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Möchten Sie die Einrichtung beenden?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Möchten Sie dieses Konto wirklich entfernen?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Kamera getrennt</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Eine andere Kamera wurde an ihrer Stelle angeschlossen</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Nicht übertragene Änderungen wurden nicht auf die Kamera angewendet.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Beim letzten Live-Streaming-Versuch ist ein Fehler aufgetreten.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Informationen zu Fehler %1 finden Sie im Handbuch.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Lizenzinformationen</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Eine Kamera mit Live-Streaming-Unterstützung ist mit Ihrem Computer verbunden. 
Klicken Sie auf „Weiter“.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>Auf Kamera &amp;übertragen</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Nicht auf Kamera übertragen</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Wenn SSID und Passwort nicht zusammenpassen, kann sich die Kamera nicht mit dem 
Wi-Fi-Netzwerk verbinden. 
Prüfen Sie unbedingt die Verbindung an der Kamera.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Zu lang: Nur der passende Teil wurde übernommen.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Übertragung abgeschlossen.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Übertragung fehlgeschlagen.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Bitte führen Sie die Übertragung erneut aus.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Optional)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Eine Kamera wurde gefunden (%1), aber Sie sind nicht berechtigt, sie zu verwenden. 
Installieren Sie die mit %2 gelieferte udev-Regel, trennen Sie dann die Kamera, schließen Sie sie wieder an und klicken Sie auf „Weiter“.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1 war nicht erreichbar oder hat nicht wie erwartet geantwortet. Ihre Anmeldung bleibt erhalten; bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Die Anmeldung bei %1 ist fehlgeschlagen: Der Dienst hat Anmeldedaten geliefert, die länger sind, als die Kamera speichern kann.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Die Anmeldung bei %1 ist fehlgeschlagen: Der Dienst war nicht erreichbar oder hat nicht wie erwartet geantwortet. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>Die Anmeldeseite kann nicht angezeigt werden, weil der integrierte Browser nicht gestartet werden konnte.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Für die Anmeldung wird die Browserkomponente benötigt, die in dieser Version des Programms nicht enthalten ist. Die Konten, die bereits auf der Kamera sind, bleiben erhalten.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Die Einstellungen der Kamera konnten nicht gelesen werden (%1). 
Prüfen Sie, ob die Kamera eingeschaltet und angeschlossen ist, und klicken Sie dann auf Weiter, um es erneut zu versuchen.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>allgemeiner Fehler</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>Kamera beschäftigt</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>ungültiger Parameter</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>Dateiende</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>Pfad nicht gefunden</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>bereits vorhanden</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>zu viele geöffnete Dateien</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>nicht unterstützt oder nicht gefunden</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>nicht leer</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>ungültige Datei</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>Gerät nicht bereit</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>kein Speicher frei oder keine Geräteliste</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>keine Seriennummer</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>unbekannter Ergebniscode</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>die Kamera wird von einem anderen Programm verwendet</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 ist zu lang für die Kamera. Kürzen Sie den Text und übertragen Sie erneut.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>Die Kamera hat %1 nicht so gespeichert, wie es gesendet wurde. Bitte führen Sie die Übertragung erneut aus.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>Die Anmeldeseite kann nicht angezeigt werden, weil der integrierte Browser nicht mit Administratorrechten (root) läuft. Starten Sie das Programm als normaler Benutzer, um sich anzumelden.</translation>
    </message>
</context>
</TS>
