<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <translation>Copyright © 2026 Quorvan Corporation. Tous droits réservés.</translation>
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
        <translation>Ne plus afficher ce message</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Bienvenue dans %1. 
Cette application transfère vers votre caméra les paramètres nécessaires à la diffusion en direct.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Connectez une caméra compatible avec la diffusion en direct, allumez-la, puis cliquez sur Suivant. 
REMARQUE : aucune caméra compatible avec la diffusion en direct n'est actuellement connectée.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Connectez une caméra compatible avec la diffusion en direct, allumez-la, puis cliquez sur Suivant. 
REMARQUE : plusieurs caméras compatibles avec la diffusion en direct sont actuellement connectées.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Choisir...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Services de diffusion</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Réseaux sociaux</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Caméra :</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID du réseau :</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Méthode de sécurité :</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Destination vidéo :</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Chaîne :</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Taille vidéo :</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Enregistrement :</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Titre :</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Publier les messages sur :</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Message :</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Configuration requise</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (non vérifié)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Configuration incomplète</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ACTIVÉ</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>DÉSACTIVÉ</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Ne pas enregistrer</translation>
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
        <translation>Configurez le réseau Wi-Fi utilisé pour la diffusion.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Aucune</translation>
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
        <translation>Afficher le mot de passe</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Saisissez les informations de votre compte et les paramètres souhaités pour le service de diffusion.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Enregistrer automatiquement la vidéo sur le serveur %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Aucune chaîne créée</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Pour chaque compte de réseau social associé à la caméra, votre message personnalisé sera automatiquement publié au démarrage de la diffusion en direct.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>L'autorisation peut être révoquée à tout moment, par vous-même ou par le réseau social. Si la publication sur un réseau social échoue pour cette raison, reconnectez-vous ici.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Un lien vers la chaîne sera ajouté à la fin de votre message.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Sélectionner le SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Sélectionnez le SSID auquel votre caméra se connectera.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Recherche de réseaux…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Aucun réseau trouvé.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Aucune recherche possible : le bus de messages système (D-Bus) est inaccessible.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Aucune recherche possible : NetworkManager n'est pas en cours d'exécution.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Aucune recherche possible : le service WLAN de Windows n'est pas en cours d'exécution.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Aucune recherche possible : cet ordinateur n'a pas d'appareil Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Aucune recherche possible : NetworkManager n'a fourni aucune liste de réseaux.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Utiliser le mot de passe enregistré</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, enregistré sur cet ordinateur</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, enregistré sur cet ordinateur, hors de portée</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Enregistré sur cet ordinateur</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Enregistré sur cet ordinateur ; hors de portée</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Demande du mot de passe enregistré à cet ordinateur…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Mot de passe enregistré non utilisé : ce système ne propose aucun réseau enregistré.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Mot de passe enregistré non utilisé : le bus de messages système (D-Bus) est inaccessible.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Mot de passe enregistré non utilisé : NetworkManager n'est pas en cours d'exécution.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Mot de passe enregistré non utilisé : cet ordinateur n'a plus ce réseau enregistré.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Mot de passe enregistré non utilisé : le système n'a pas autorisé sa lecture.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Mot de passe enregistré non utilisé : il est dans votre trousseau, pas dans le système.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Mot de passe enregistré non utilisé : le réseau demande son mot de passe à chaque fois.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Mot de passe enregistré non utilisé : aucun mot de passe n'est enregistré pour ce réseau.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Mot de passe enregistré non utilisé : le réseau utilise une connexion 802.1X (entreprise).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Mot de passe enregistré non utilisé : le réseau n'utilise que WPA3, inconnu de la caméra.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Mot de passe enregistré non utilisé : la caméra ne connaît pas la sécurité du réseau.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Mot de passe enregistré non utilisé : une clé WEP fait 5 ou 13 caractères, ou 10 ou 26 chiffres hexa.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Mot de passe enregistré non utilisé : il ne tient pas dans les réglages de la caméra.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Mot de passe enregistré non utilisé : NetworkManager ne l'a pas fourni.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Les paramètres nécessaires à la diffusion de la vidéo sont incomplets. 
Effectuez les réglages manquants ultérieurement.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Les paramètres nécessaires à l'enregistrement de la vidéo sont incomplets. 
Effectuez les réglages manquants ultérieurement.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Transférer maintenant les paramètres modifiés vers la caméra ?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Voulez-vous quitter la configuration ?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Voulez-vous vraiment supprimer ce compte ?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Caméra déconnectée</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Une autre caméra a été connectée à sa place</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Les modifications non transférées n'ont pas été appliquées à la caméra.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Une erreur s'est produite lors de votre dernière tentative de diffusion en direct.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Consultez le manuel au sujet de l'erreur %1.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Informations de licence</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Une caméra compatible avec la diffusion en direct est connectée à votre ordinateur. 
Cliquez sur Suivant.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Transférer vers la caméra</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Ne pas transférer vers la caméra</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Si la combinaison du SSID et du mot de passe est incorrecte, la caméra ne pourra pas se connecter 
au réseau Wi-Fi. 
Vérifiez bien la connexion depuis la caméra.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Trop long : seule la partie qui tient a été conservée.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Transfert terminé.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Échec du transfert.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Veuillez recommencer le transfert.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Facultatif)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Une caméra a été trouvée (%1), mais vous n’êtes pas autorisé à l’utiliser. 
Installez la règle udev fournie avec %2, puis débranchez la caméra, rebranchez-la et cliquez sur Suivant.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>%1 est injoignable ou n’a pas répondu comme prévu. Votre connexion est conservée ; veuillez réessayer plus tard.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>La connexion à %1 a échoué : le service a renvoyé des identifiants plus longs que ce que la caméra peut enregistrer.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>La connexion à %1 a échoué : le service est injoignable ou n’a pas répondu comme prévu. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>La page de connexion ne peut pas s’afficher, car le navigateur intégré n’a pas pu démarrer.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>La connexion nécessite le composant navigateur, que cette version du programme n’inclut pas. Les comptes déjà présents sur la caméra sont conservés.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Les réglages de la caméra n'ont pas pu être lus (%1). 
Vérifiez que la caméra est allumée et connectée, puis cliquez sur Suivant pour réessayer.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>erreur générale</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>caméra occupée</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>paramètre non valide</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>fin de fichier</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>fichier introuvable</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>chemin introuvable</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>accès refusé</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>disque plein</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>existe déjà</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>trop de fichiers ouverts</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>échec de l’ouverture</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>non pris en charge ou introuvable</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>non vide</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>fichier non valide</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>périphérique non prêt</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>délai dépassé</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>mémoire insuffisante ou aucune liste de périphériques</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>aucun numéro de série</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>code de résultat inconnu</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>la caméra est utilisée par un autre programme</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 est trop long pour la caméra. Raccourcissez-le et relancez le transfert.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>La caméra n'a pas conservé %1 tel qu'il a été envoyé. Veuillez relancer le transfert.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>La page de connexion ne peut pas s’afficher, car le navigateur intégré ne fonctionne pas avec les droits d’administrateur (root). Lancez le programme en tant qu’utilisateur normal pour vous connecter.</translation>
    </message>
</context>
</TS>
