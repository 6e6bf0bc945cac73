<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Tutti i diritti riservati.</translation>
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
        <translation>Non mostrare più</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Benvenuto in %1. 
Questa applicazione trasferisce alla videocamera le impostazioni necessarie per lo streaming live.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Collegare una videocamera che supporta lo streaming live, accenderla e fare clic su Avanti. 
NOTA: al momento non è collegata alcuna videocamera che supporta lo streaming live.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Collegare una videocamera che supporta lo streaming live, accenderla e fare clic su Avanti. 
NOTA: al momento sono collegate due o più videocamere che supportano lo streaming live.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Scegli...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Connetti</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Servizi di streaming</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Social network</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Videocamera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID di rete:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Metodo di sicurezza:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Destinazione video:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Canale:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Dimensioni video:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Registrazione:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Titolo:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Descrizione:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Pubblica i messaggi su:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Messaggio:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Configurazione necessaria</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (non verificato)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Configurazione incompleta</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ATTIVO</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>DISATTIVO</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Non salvare</translation>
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
        <translation>Configurare la rete Wi-Fi usata per lo streaming.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Nessuna</translation>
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
        <translation>Mostra password</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Inserire i dati dell'account e le impostazioni desiderate per il servizio di streaming.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Salva automaticamente il video sul server di %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Nessun canale creato</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>All'avvio dello streaming live, il messaggio personalizzato verrà pubblicato automaticamente su ogni account social collegato alla videocamera.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>L'autorizzazione può essere revocata in qualsiasi momento dall'utente o dal social network. Se per questo motivo la pubblicazione su un social network non riesce, ricollegarsi da qui.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Alla fine del messaggio verrà aggiunto un link al canale.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Seleziona SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Selezionare l'SSID a cui si collegherà la videocamera.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Ricerca di reti in corso…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Nessuna rete trovata.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Nessuna ricerca possibile: il bus dei messaggi di sistema (D-Bus) non è raggiungibile.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Nessuna ricerca possibile: NetworkManager non è in esecuzione.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Nessuna ricerca possibile: il servizio WLAN di Windows non è in esecuzione.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Nessuna ricerca possibile: questo computer non ha un dispositivo Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Nessuna ricerca possibile: NetworkManager non ha fornito alcun elenco di reti.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Usa la password salvata</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, salvata su questo computer</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, salvata su questo computer, fuori portata</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Salvata su questo computer</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Salvata su questo computer; fuori portata</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Richiesta della password salvata a questo computer…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Password salvata non usata: questo sistema non offre reti salvate.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Password salvata non usata: il bus dei messaggi di sistema (D-Bus) non è raggiungibile.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Password salvata non usata: NetworkManager non è in esecuzione.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Password salvata non usata: questo computer non ha più salvata la rete.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Password salvata non usata: il sistema non ne ha consentito la lettura.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Password salvata non usata: è conservata nel portachiavi dell'utente, non dal sistema.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Password salvata non usata: la rete chiede la password ogni volta.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Password salvata non usata: la rete non ha una password salvata.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Password salvata non usata: la rete usa l'accesso 802.1X (enterprise).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Password salvata non usata: la rete usa solo WPA3, che la videocamera non supporta.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Password salvata non usata: la videocamera non supporta il metodo di sicurezza della rete.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Password salvata non usata: una chiave WEP ha 5 o 13 caratteri o 10 o 26 cifre esadecimali.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Password salvata non usata: non rientra nelle impostazioni della videocamera.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Password salvata non usata: NetworkManager non l'ha fornita.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Le impostazioni necessarie per la trasmissione del video sono incomplete. 
Completare le impostazioni necessarie in seguito.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Le impostazioni necessarie per salvare il video sono incomplete. 
Completare le impostazioni necessarie in seguito.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Trasferire ora le impostazioni aggiornate alla videocamera?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Uscire dalla configurazione?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Rimuovere questo account?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Videocamera scollegata</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Al suo posto è stata collegata un’altra fotocamera</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Le modifiche non trasferite non sono state applicate alla videocamera.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Si è verificato un errore durante l'ultimo tentativo di streaming live.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Per l'errore %1, consultare il manuale.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>Informazioni su %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Informazioni sulle licenze</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Avanti</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>È stata rilevata una videocamera che supporta lo streaming live collegata al computer. 
Fare clic su Avanti.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Trasferisci alla videocamera</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Non trasferire alla videocamera</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Se la combinazione di SSID e password è errata, la videocamera non potrà connettersi alla 
rete Wi-Fi. 
Verificare la connessione dalla videocamera.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Troppo lungo: è stata mantenuta solo la parte che ci sta.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Trasferimento completato.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Trasferimento non riuscito.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Eseguire di nuovo il trasferimento.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Facoltativo)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>È stata trovata una videocamera (%1), ma non si dispone dell’autorizzazione per utilizzarla. 
Installare la regola udev fornita con %2, quindi scollegare la videocamera, ricollegarla e fare clic su Avanti.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>Impossibile raggiungere %1 oppure la risposta non è quella prevista. L’accesso viene mantenuto; riprovare più tardi.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Accesso a %1 non riuscito: il servizio ha restituito credenziali più lunghe di quanto la fotocamera possa memorizzare.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Accesso a %1 non riuscito: impossibile raggiungere il servizio oppure la risposta non è quella prevista. Riprovare più tardi.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>Impossibile mostrare la pagina di accesso perché il browser integrato non si è avviato.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Per accedere è necessario il componente browser, che questa versione del programma non include. Gli account già presenti nella videocamera vengono mantenuti.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Impossibile leggere le impostazioni della videocamera (%1). 
Verificare che la videocamera sia accesa e collegata, quindi fare clic su Avanti per riprovare.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>errore generico</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>fotocamera occupata</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>parametro non valido</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>fine del file</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>file non trovato</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>percorso non trovato</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>accesso negato</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>disco pieno</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>esiste già</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>troppi file aperti</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>apertura non riuscita</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>non supportato o non trovato</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>non vuoto</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>file non valido</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>dispositivo non pronto</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>timeout</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>memoria insufficiente o nessun elenco di dispositivi</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>nessun numero di serie</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>codice di risultato sconosciuto</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>la fotocamera è in uso da parte di un altro programma</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 è troppo lungo per la videocamera. Accorciarlo ed eseguire di nuovo il trasferimento.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>La videocamera non ha memorizzato %1 così come è stato inviato. Eseguire di nuovo il trasferimento.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>Impossibile mostrare la pagina di accesso perché il browser integrato non funziona con i diritti di amministratore (root). Avviare il programma come utente normale per accedere.</translation>
    </message>
</context>
</TS>
