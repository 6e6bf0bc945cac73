<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Todos los derechos reservados.</translation>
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
        <translation>No volver a mostrar</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Le damos la bienvenida a %1. 
Esta aplicación transfiere a la cámara los ajustes necesarios para la transmisión en directo.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Conecte una cámara compatible con la transmisión en directo, enciéndala y haga clic en Siguiente. 
NOTA: En este momento no hay conectada ninguna cámara compatible con la transmisión en directo.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Conecte una cámara compatible con la transmisión en directo, enciéndala y haga clic en Siguiente. 
NOTA: En este momento hay conectadas dos o más cámaras compatibles con la transmisión en directo.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Servicios de transmisión</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Redes sociales</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Cámara:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID de la red:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Método de seguridad:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Destino del vídeo:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Canal:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Tamaño de vídeo:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Grabación:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Publicar mensajes en:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Mensaje:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Configuración necesaria</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (sin comprobar)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Configuración incompleta</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ACTIVADO</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>DESACTIVADO</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>No guardar</translation>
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
        <translation>Configure la red Wi-Fi que se usará para la transmisión.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Ninguno</translation>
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
        <translation>Mostrar contraseña</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Introduzca la información de su cuenta y los ajustes que desee para el servicio de transmisión.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Guardar automáticamente el vídeo en el servidor de %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>No se ha creado ningún canal</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Al iniciar la transmisión en directo, su mensaje personalizado se publicará automáticamente en cada cuenta de redes sociales conectada a la cámara.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>Usted o la red social pueden revocar la autorización en cualquier momento. Si la publicación en una red social falla por este motivo, vuelva a conectarse aquí.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Se añadirá un enlace al canal al final del mensaje.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Seleccionar SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Seleccione el SSID al que se conectará la cámara.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Buscando redes…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>No se encontraron redes.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>No se puede buscar: no se puede acceder al bus de mensajes del sistema (D-Bus).</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>No se puede buscar: NetworkManager no se está ejecutando.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>No se puede buscar: el servicio WLAN de Windows no se está ejecutando.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>No se puede buscar: este equipo no tiene ningún dispositivo Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>No se puede buscar: NetworkManager no ha proporcionado ninguna lista de redes.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Usar la contraseña guardada</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, guardada en este equipo</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, guardada en este equipo, fuera de alcance</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Guardada en este equipo</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Guardada en este equipo; fuera de alcance</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Pidiendo a este equipo la contraseña guardada…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Contraseña guardada no usada: este sistema no ofrece redes guardadas.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Contraseña guardada no usada: no se puede acceder al bus de mensajes del sistema (D-Bus).</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Contraseña guardada no usada: NetworkManager no se está ejecutando.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Contraseña guardada no usada: este equipo ya no tiene guardada la red.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Contraseña guardada no usada: el sistema no permitió leerla.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Contraseña guardada no usada: se guarda en su llavero, no en el sistema.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Contraseña guardada no usada: la red pide su contraseña cada vez.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Contraseña guardada no usada: la red no tiene ninguna contraseña guardada.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Contraseña guardada no usada: la red usa inicio de sesión 802.1X (empresarial).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Contraseña guardada no usada: la red solo usa WPA3, que la cámara no admite.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Contraseña guardada no usada: la cámara no admite el método de seguridad de la red.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Contraseña guardada no usada: una clave WEP tiene 5 o 13 caracteres o 10 o 26 dígitos hexadecimales.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Contraseña guardada no usada: no cabe en los ajustes de la cámara.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Contraseña guardada no usada: NetworkManager no la proporcionó.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>La configuración necesaria para emitir el vídeo está incompleta. 
Complete los ajustes necesarios más adelante.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>La configuración necesaria para guardar el vídeo está incompleta. 
Complete los ajustes necesarios más adelante.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>¿Desea transferir ahora a la cámara los ajustes actualizados?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>¿Desea salir de la configuración?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>¿Seguro que desea quitar esta cuenta?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Cámara desconectada</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Se conectó otra cámara en su lugar</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Los cambios que no se transfirieron no se han aplicado a la cámara.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Se produjo un error en el último intento de transmisión en directo.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Consulte el manual para obtener información sobre el error %1.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Información de licencias</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Se ha confirmado que hay una cámara compatible con la transmisión en directo conectada al equipo. 
Haga clic en Siguiente.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Transferir a la cámara</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;No transferir a la cámara</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Si la combinación de SSID y contraseña es incorrecta, la cámara no podrá conectarse a la 
red Wi-Fi. 
Compruebe la conexión desde la cámara.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Demasiado largo: solo se ha conservado la parte que cabe.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Transferencia completada.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Error en la transferencia.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Vuelva a realizar la transferencia.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Opcional)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Se ha encontrado una cámara (%1), pero no tiene permiso para usarla. 
Instale la regla de udev incluida con %2, desconecte la cámara, vuelva a conectarla y haga clic en Siguiente.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>No se pudo conectar con %1 o no respondió como se esperaba. Se conserva su inicio de sesión; inténtelo de nuevo más tarde.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>No se pudo iniciar sesión en %1: el servicio devolvió credenciales más largas de lo que la cámara puede almacenar.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>No se pudo iniciar sesión en %1: no se pudo conectar con el servicio o no respondió como se esperaba. Inténtelo de nuevo más tarde.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>No se puede mostrar la página de inicio de sesión porque no se pudo iniciar el navegador integrado.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Para iniciar sesión se necesita el componente de navegador, que esta versión del programa no incluye. Las cuentas que ya están en la cámara se conservan.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>No se pudieron leer los ajustes de la cámara (%1). 
Compruebe que la cámara esté encendida y conectada y haga clic en Siguiente para volver a intentarlo.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>error general</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>cámara ocupada</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>parámetro no válido</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>fin de archivo</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>archivo no encontrado</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>ruta no encontrada</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>acceso denegado</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>disco lleno</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>ya existe</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>demasiados archivos abiertos</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>no se pudo abrir</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>no compatible o no encontrado</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>no está vacío</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>archivo no válido</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>dispositivo no preparado</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>tiempo de espera agotado</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>memoria insuficiente o sin lista de dispositivos</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>sin número de serie</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>código de resultado desconocido</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>otro programa está usando la cámara</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 es demasiado largo para la cámara. Acórtelo y vuelva a transferir.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>La cámara no guardó %1 tal como se envió. Vuelva a realizar la transferencia.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>No se puede mostrar la página de inicio de sesión porque el navegador integrado no se ejecuta con derechos de administrador (root). Inicie el programa como usuario normal para iniciar sesión.</translation>
    </message>
</context>
</TS>
