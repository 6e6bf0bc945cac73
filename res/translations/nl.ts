<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Alle rechten voorbehouden.</translation>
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
        <translation>Niet meer weergeven</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Welkom bij %1. 
Met deze toepassing worden de instellingen die nodig zijn voor livestreaming naar uw camera overgebracht.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Sluit een camera aan die livestreaming ondersteunt, zet deze aan en klik op Volgende. 
OPMERKING: Er is momenteel geen camera aangesloten die livestreaming ondersteunt.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Sluit een camera aan die livestreaming ondersteunt, zet deze aan en klik op Volgende. 
OPMERKING: Er zijn momenteel twee of meer camera's aangesloten die livestreaming ondersteunen.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Kiezen...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Streamingdiensten</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Sociale media</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Camera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>Netwerk-SSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Beveiligingsmethode:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Wachtwoord:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Videobestemming:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Kanaal:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Videoformaat:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Opnemen:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Beschrijving:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Berichten plaatsen op:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Bericht:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Instellen vereist</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (niet gecontroleerd)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Instellingen onvolledig</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>AAN</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>UIT</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Niet opslaan</translation>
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
        <translation>Stel het Wi-Fi-netwerk in dat voor streaming wordt gebruikt.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Geen</translation>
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
        <translation>Wachtwoord weergeven</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Voer uw accountgegevens en de gewenste instellingen voor de streamingdienst in.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Video automatisch opslaan op de %1-server.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Geen kanalen aangemaakt</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Voor elk socialemedia-account dat aan de camera is gekoppeld, wordt uw eigen bericht automatisch geplaatst wanneer u begint met livestreamen.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>De autorisatie kan op elk moment door uzelf of door de socialemediawebsite worden ingetrokken. Als plaatsen op sociale media hierdoor mislukt, maakt u hier opnieuw verbinding.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Aan het einde van uw bericht wordt een link naar het kanaal toegevoegd.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>SSID selecteren</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Selecteer de SSID waarmee uw camera verbinding maakt.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Zoeken naar netwerken…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Geen netwerken gevonden.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Zoeken is niet mogelijk: de systeemberichtenbus (D-Bus) is niet bereikbaar.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Zoeken is niet mogelijk: NetworkManager draait niet.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Zoeken is niet mogelijk: de WLAN-service van Windows draait niet.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Zoeken is niet mogelijk: deze computer heeft geen Wi-Fi-apparaat.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Zoeken is niet mogelijk: NetworkManager gaf geen lijst met netwerken.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Opgeslagen wachtwoord gebruiken</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, opgeslagen op deze computer</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, opgeslagen op deze computer, buiten bereik</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Opgeslagen op deze computer</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Opgeslagen op deze computer; buiten bereik</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Opgeslagen wachtwoord wordt bij deze computer opgevraagd…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: dit systeem biedt geen opgeslagen netwerken.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: de systeemberichtenbus (D-Bus) is niet bereikbaar.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: NetworkManager draait niet.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: deze computer heeft het netwerk niet meer opgeslagen.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het systeem stond het uitlezen niet toe.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het staat in uw sleutelbos, niet bij het systeem.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het netwerk vraagt elke keer om het wachtwoord.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: voor het netwerk is geen wachtwoord opgeslagen.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het netwerk gebruikt 802.1X-aanmelding (enterprise).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het netwerk gebruikt alleen WPA3, dat de camera niet kent.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: de camera kent de beveiliging van het netwerk niet.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: een WEP-sleutel heeft 5 of 13 tekens of 10 of 26 hexcijfers.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: het past niet in de instellingen van de camera.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Opgeslagen wachtwoord niet gebruikt: NetworkManager gaf het niet.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>De instellingen die nodig zijn om video te leveren, zijn onvolledig. 
Voltooi de vereiste instellingen later.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>De instellingen die nodig zijn om de video op te slaan, zijn onvolledig. 
Voltooi de vereiste instellingen later.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>De bijgewerkte instellingen nu naar de camera overbrengen?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Wilt u het instellen afsluiten?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Weet u zeker dat u dit account wilt verwijderen?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Camera losgekoppeld</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Er is een andere camera voor in de plaats gekomen</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Wijzigingen die niet zijn overgebracht, zijn niet op de camera toegepast.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Er is een fout opgetreden bij uw laatste poging tot livestreamen.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Raadpleeg de handleiding over fout %1.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>Over %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Licentie-informatie</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Volgende</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Er is een camera met ondersteuning voor livestreaming op uw computer aangesloten. 
Klik op Volgende.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Overbrengen naar camera</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Niet overbrengen naar camera</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Als de combinatie van SSID en wachtwoord onjuist is, kan de camera geen verbinding maken met het 
Wi-Fi-netwerk. 
Controleer de verbinding vanaf de camera.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Te lang: alleen het deel dat past is behouden.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Overbrengen voltooid.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Overbrengen mislukt.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Voer de overdracht opnieuw uit.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Optioneel)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Er is een camera gevonden (%1), maar u hebt geen toestemming om deze te gebruiken. 
Installeer de udev-regel die bij %2 wordt geleverd, koppel de camera los, sluit deze opnieuw aan en klik op Volgende.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1 is niet bereikbaar of gaf niet het verwachte antwoord. Uw aanmelding blijft bewaard; probeer het later opnieuw.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Aanmelden bij %1 is mislukt: de dienst gaf aanmeldgegevens terug die langer zijn dan de camera kan opslaan.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Aanmelden bij %1 is mislukt: de dienst is niet bereikbaar of gaf niet het verwachte antwoord. Probeer het later opnieuw.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>De aanmeldpagina kan niet worden weergegeven omdat de ingebouwde browser niet kon starten.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Voor aanmelden is het browseronderdeel nodig, dat deze versie van het programma niet bevat. De accounts die al op de camera staan, blijven behouden.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>De instellingen van de camera konden niet worden gelezen (%1). 
Controleer of de camera is ingeschakeld en aangesloten en klik op Volgende om het opnieuw te proberen.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>algemene fout</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>camera bezet</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>ongeldige parameter</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>einde van bestand</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>bestand niet gevonden</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>pad niet gevonden</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>toegang geweigerd</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>schijf vol</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>bestaat al</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>te veel geopende bestanden</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>openen mislukt</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>niet ondersteund of niet gevonden</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>niet leeg</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>ongeldig bestand</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>apparaat niet gereed</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>time-out</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>onvoldoende geheugen of geen apparatenlijst</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>geen serienummer</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>onbekende resultaatcode</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>de camera wordt door een ander programma gebruikt</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 is te lang voor de camera. Maak het korter en breng opnieuw over.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>De camera heeft %1 niet bewaard zoals het is verzonden. Breng opnieuw over.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>De aanmeldpagina kan niet worden weergegeven omdat de ingebouwde browser niet met beheerdersrechten (root) werkt. Start het programma als gewone gebruiker om u aan te melden.</translation>
    </message>
</context>
</TS>
