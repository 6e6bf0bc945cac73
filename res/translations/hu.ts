<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Verzió</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>Copyright © 2026 Quorvan Corporation. Minden jog fenntartva.</translation>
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
        <translation>Ne jelenjen meg többé</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Üdvözöljük a(z) %1 alkalmazásban. 
Az alkalmazás segítségével az élő közvetítéshez szükséges beállítások átkerülnek a kamerára.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Csatlakoztasson egy élő közvetítést támogató kamerát, kapcsolja be, majd kattintson a Tovább gombra. 
MEGJEGYZÉS: Jelenleg nincs csatlakoztatva élő közvetítést támogató kamera.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Csatlakoztasson egy élő közvetítést támogató kamerát, kapcsolja be, majd kattintson a Tovább gombra. 
MEGJEGYZÉS: Jelenleg két vagy több élő közvetítésre alkalmas kamera van csatlakoztatva.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Kiválasztás...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Csatlakozás</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Eltávolítás</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Közvetítési szolgáltatások</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Közösségi média</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>Hálózati SSID:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Biztonsági mód:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Jelszó:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Videó célhelye:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Csatorna:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Videóméret:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Felvétel:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Cím:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Leírás:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Üzenetek közzététele itt:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Üzenet:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Beállítás szükséges</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (nincs ellenőrizve)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Hiányos beállítás</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>BE</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>KI</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Mentés</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Nincs mentés</translation>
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
        <translation>Állítsa be a közvetítéshez használt Wi-Fi-hálózatot.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Nincs</translation>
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
        <translation>Jelszó megjelenítése</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Adja meg a fiókadatait és a közvetítési szolgáltatás kívánt beállításait.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Videó automatikus mentése a(z) %1 kiszolgálóra.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Nincs létrehozott csatorna</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>Az élő közvetítés indításakor az egyéni üzenet automatikusan megjelenik a kamerához kapcsolt minden közösségi fiókban.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>A hitelesítést Ön vagy a közösségi oldal bármikor visszavonhatja. Ha emiatt nem sikerül a közzététel a közösségi oldalon, itt csatlakozzon újra.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>Az üzenet végére a csatornára mutató hivatkozás kerül.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>SSID kiválasztása</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Válassza ki az SSID-t, amelyhez a kamera csatlakozni fog.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Hálózatok keresése…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Nem található hálózat.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Nem lehet keresni: a rendszer üzenetbusza (D-Bus) nem érhető el.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Nem lehet keresni: a NetworkManager nem fut.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Nem lehet keresni: a Windows WLAN-szolgáltatása nem fut.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Nem lehet keresni: ebben a számítógépben nincs Wi-Fi-eszköz.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Nem lehet keresni: a NetworkManager nem adott hálózatlistát.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>A mentett jelszó használata</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, ezen a számítógépen mentve</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, ezen a számítógépen mentve, hatótávolságon kívül</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Ezen a számítógépen mentve</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Ezen a számítógépen mentve; hatótávolságon kívül</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>A mentett jelszó lekérése ettől a számítógéptől…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>A mentett jelszó nincs használva: ez a rendszer nem kínál mentett hálózatokat.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>A mentett jelszó nincs használva: a rendszer üzenetbusza (D-Bus) nem érhető el.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>A mentett jelszó nincs használva: a NetworkManager nem fut.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>A mentett jelszó nincs használva: ez a számítógép már nem tárolja a hálózatot.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>A mentett jelszó nincs használva: a rendszer nem engedélyezte a kiolvasását.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>A mentett jelszó nincs használva: a kulcstartója őrzi, nem a rendszer.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>A mentett jelszó nincs használva: a hálózat minden alkalommal kéri a jelszót.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>A mentett jelszó nincs használva: a hálózathoz nincs mentett jelszó.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>A mentett jelszó nincs használva: a hálózat 802.1X (vállalati) bejelentkezést használ.</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>A mentett jelszó nincs használva: a hálózat csak WPA3-at használ, amit a kamera nem ismer.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>A mentett jelszó nincs használva: a kamera nem ismeri a hálózat biztonsági módszerét.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>A mentett jelszó nincs használva: a WEP-kulcs 5 vagy 13 karakter, vagy 10 vagy 26 hexa számjegy.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>A mentett jelszó nincs használva: nem fér el a kamera beállításaiban.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>A mentett jelszó nincs használva: a NetworkManager nem adta meg.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>A videó továbbításához szükséges beállítások hiányosak. 
A szükséges beállításokat később végezze el.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>A videó mentéséhez szükséges beállítások hiányosak. 
A szükséges beállításokat később végezze el.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Átviszi most a módosított beállításokat a kamerára?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Kilép a beállításból?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Biztosan eltávolítja ezt a fiókot?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>A kamera kapcsolata megszakadt</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>A helyén egy másik kamera csatlakozik</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>A nem átvitt módosítások nem lettek alkalmazva a kamerán.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>Hiba történt a legutóbbi élő közvetítési kísérlet során.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>A(z) %1 hibával kapcsolatban olvassa el a kézikönyvet.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>A(z) %1 névjegye</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Licencinformációk</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Tovább</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>Élő közvetítést támogató kamera csatlakozik a számítógéphez. 
Kattintson a Tovább gombra.</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>Á&amp;tvitel a kamerára</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>Átvitel &amp;nélkül</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Ha az SSID és a jelszó párosítása hibás, a kamera nem tud csatlakozni a 
Wi-Fi-hálózathoz. 
Feltétlenül ellenőrizze a kapcsolatot a kamerán.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Túl hosszú: csak a beférő rész maradt meg.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Az átvitel befejeződött.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Az átvitel sikertelen.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Végezze el újra az átvitelt.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Nem kötelező)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Mégse</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Található egy kamera (%1), de nincs jogosultsága a használatához. 
Telepítse a(z) %2 alkalmazáshoz mellékelt udev-szabályt, majd húzza ki a kamerát, csatlakoztassa újra, és kattintson a Tovább gombra.</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>A(z) %1 nem érhető el, vagy nem a várt módon válaszolt. A bejelentkezés megmarad; próbálja újra később.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>A bejelentkezés a(z) %1 szolgáltatásba nem sikerült: a szolgáltatás hosszabb hitelesítő adatokat adott vissza, mint amit a kamera tárolni tud.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>A bejelentkezés a(z) %1 szolgáltatásba nem sikerült: a szolgáltatás nem érhető el, vagy nem a várt módon válaszolt. Próbálja újra később.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>A bejelentkezési oldal nem jeleníthető meg, mert a beépített böngésző nem indult el.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>A bejelentkezéshez a böngészőösszetevő szükséges, amelyet a program ezen verziója nem tartalmaz. A kamerán már meglévő fiókok megmaradnak.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>A kamera beállításai nem olvashatók be (%1). 
Ellenőrizze, hogy a kamera be van-e kapcsolva és csatlakoztatva van-e, majd kattintson a Tovább gombra az újrapróbálkozáshoz.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>általános hiba</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>a kamera foglalt</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>érvénytelen paraméter</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>fájl vége</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>a fájl nem található</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>az útvonal nem található</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>hozzáférés megtagadva</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>a lemez megtelt</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>már létezik</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>túl sok megnyitott fájl</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>a megnyitás sikertelen</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>nem támogatott vagy nem található</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>nem üres</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>érvénytelen fájl</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>az eszköz nem áll készen</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>időtúllépés</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>elfogyott a memória, vagy nincs eszközlista</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>nincs sorozatszám</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>ismeretlen eredménykód</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>a kamerát egy másik program használja</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1 túl hosszú a kamera számára. Rövidítse le, majd végezze el újra az átvitelt.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>A kamera nem úgy tárolta ezt: %1, ahogy elküldtük. Végezze el újra az átvitelt.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>A bejelentkezési oldal nem jeleníthető meg, mert a beépített böngésző nem fut rendszergazdai (root) jogokkal. A bejelentkezéshez indítsa el a programot normál felhasználóként.</translation>
    </message>
</context>
</TS>
