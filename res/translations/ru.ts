<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name></name>
    <message id="app-name">
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message id="version-label">
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message id="copyright">
        <source>Copyright © 2026 Quorvan Corporation. All rights reserved.</source>
        <translation>© Quorvan Corporation, 2026. Все права защищены.</translation>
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
        <translation>Больше не показывать</translation>
    </message>
    <message id="welcome">
        <source>Welcome to %1. 
Through this application, settings required for live streaming will be transferred to your camera.</source>
        <translation>Добро пожаловать в %1. 
С помощью этого приложения на камеру будут переданы настройки, необходимые для прямых трансляций.</translation>
    </message>
    <message id="connect-no-camera">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, no camera that supports live streaming is connected.</source>
        <translation>Подключите камеру с поддержкой прямых трансляций, включите ее и нажмите «Далее». 
ПРИМЕЧАНИЕ. Сейчас не подключено ни одной камеры с поддержкой прямых трансляций.</translation>
    </message>
    <message id="connect-several-cameras">
        <source>Connect a camera that supports live streaming, turn it on, and click Next. 
NOTE: At present, two or more cameras capable of live streaming are connected.</source>
        <translation>Подключите камеру с поддержкой прямых трансляций, включите ее и нажмите «Далее». 
ПРИМЕЧАНИЕ. Сейчас подключено несколько камер с поддержкой прямых трансляций.</translation>
    </message>
    <message id="choose-network">
        <source>&amp;Choose...</source>
        <translation>&amp;Выбрать...</translation>
    </message>
    <message id="sign-in">
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message id="remove-account">
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message id="nav-wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="nav-streaming">
        <source>Streaming Services</source>
        <translation>Сервисы трансляций</translation>
    </message>
    <message id="nav-social-media">
        <source>Social Media</source>
        <translation>Социальные сети</translation>
    </message>
    <message id="camera-label">
        <source>Camera:</source>
        <translation>Камера:</translation>
    </message>
    <message id="ssid-label">
        <source>Network SSID:</source>
        <translation>SSID сети:</translation>
    </message>
    <message id="security-label">
        <source>Security Method:</source>
        <translation>Метод защиты:</translation>
    </message>
    <message id="password-label">
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message id="video-recipient-label">
        <source>Video recipient:</source>
        <translation>Получатель видео:</translation>
    </message>
    <message id="channel-label">
        <source>Channel:</source>
        <translation>Канал:</translation>
    </message>
    <message id="video-size-label">
        <source>Video Size:</source>
        <translation>Размер видео:</translation>
    </message>
    <message id="recording-label">
        <source>Recording :</source>
        <translation>Запись:</translation>
    </message>
    <message id="title-label">
        <source>Title:</source>
        <translation>Название:</translation>
    </message>
    <message id="description-label">
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message id="post-to-label">
        <source>Message upload destination:</source>
        <translation>Публиковать сообщения в:</translation>
    </message>
    <message id="message-label">
        <source>Message:</source>
        <translation>Сообщение:</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="setup-required">
        <source>Setup required</source>
        <translation>Требуется настройка</translation>
    </message>
    <message id="not-checked">
        <source>%1 (not checked)</source>
        <translation>%1 (не проверено)</translation>
    </message>
    <message id="setup-incomplete">
        <source>Setup Incomplete</source>
        <translation>Настройка не завершена</translation>
    </message>
    <message id="on">
        <source>ON</source>
        <translation>ВКЛ.</translation>
    </message>
    <message id="off">
        <source>OFF</source>
        <translation>ВЫКЛ.</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation>Сохранять</translation>
    </message>
    <message id="dont-save">
        <source>Don't save</source>
        <translation>Не сохранять</translation>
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
        <translation>Настройте сеть Wi-Fi, которая будет использоваться для трансляции.</translation>
    </message>
    <message id="security-none">
        <source>None</source>
        <translation>Нет</translation>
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
        <translation>Показать пароль</translation>
    </message>
    <message id="streaming-subtitle">
        <source>Enter your SNS account information and desired settings for the streaming service.</source>
        <translation>Введите данные учетной записи и нужные параметры сервиса трансляций.</translation>
    </message>
    <message id="auto-save-video">
        <source>Automatically save video to %1 server.</source>
        <translation>Автоматически сохранять видео на сервере %1.</translation>
    </message>
    <message id="no-channels">
        <source>No channels created</source>
        <translation>Нет созданных каналов</translation>
    </message>
    <message id="social-media-subtitle">
        <source>For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming.</source>
        <translation>При запуске прямой трансляции ваше сообщение будет автоматически опубликовано в каждой учетной записи социальной сети, подключенной к камере.</translation>
    </message>
    <message id="social-media-revoked-note">
        <source>Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here.</source>
        <translation>Вы или социальная сеть можете в любой момент отозвать авторизацию. Если из-за этого не удается опубликовать сообщение в социальной сети, подключитесь здесь повторно.</translation>
    </message>
    <message id="channel-link-note">
        <source>A link to the channel will be attached at the end of your message.</source>
        <translation>В конец сообщения будет добавлена ссылка на канал.</translation>
    </message>
    <message id="select-ssid-title">
        <source>Select SSID</source>
        <translation>Выбор SSID</translation>
    </message>
    <message id="select-ssid-subtitle">
        <source>Select the SSID that your camera will connect to.</source>
        <translation>Выберите SSID, к которому будет подключаться камера.</translation>
    </message>
    <message id="searching-networks">
        <source>Searching for Networks…</source>
        <translation>Поиск сетей…</translation>
    </message>
    <message id="no-networks">
        <source>No networks found.</source>
        <translation>Сети не найдены.</translation>
    </message>
    <message id="wifi-scan-no-bus">
        <source>No scan is possible: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Поиск невозможен: системная шина сообщений (D-Bus) недоступна.</translation>
    </message>
    <message id="wifi-scan-no-networkmanager">
        <source>No scan is possible: NetworkManager is not running.</source>
        <translation>Поиск невозможен: NetworkManager не запущен.</translation>
    </message>
    <message id="wifi-scan-no-wlan-service">
        <source>No scan is possible: the Windows WLAN service is not running.</source>
        <translation>Поиск невозможен: служба WLAN Windows не запущена.</translation>
    </message>
    <message id="wifi-scan-no-device">
        <source>No scan is possible: this computer has no Wi-Fi device.</source>
        <translation>Поиск невозможен: на этом компьютере нет устройства Wi-Fi.</translation>
    </message>
    <message id="wifi-scan-failed">
        <source>No scan is possible: NetworkManager gave no list of networks.</source>
        <translation>Поиск невозможен: NetworkManager не предоставил список сетей.</translation>
    </message>
    <message id="use-saved-password">
        <source>Use the saved password</source>
        <translation>Использовать сохранённый пароль</translation>
    </message>
    <message id="network-saved">
        <source>%1, saved on this computer</source>
        <translation>%1, сохранена на этом компьютере</translation>
    </message>
    <message id="network-saved-away">
        <source>%1, saved on this computer, not in range</source>
        <translation>%1, сохранена на этом компьютере, вне зоны действия</translation>
    </message>
    <message id="network-saved-tip">
        <source>Saved on this computer</source>
        <translation>Сохранена на этом компьютере</translation>
    </message>
    <message id="network-saved-away-tip">
        <source>Saved on this computer; not in range</source>
        <translation>Сохранена на этом компьютере; вне зоны действия</translation>
    </message>
    <message id="saved-password-asking">
        <source>Asking this computer for the saved password…</source>
        <translation>Запрос сохранённого пароля у этого компьютера…</translation>
    </message>
    <message id="saved-password-not-available">
        <source>Saved password not used: this system offers no saved networks.</source>
        <translation>Сохранённый пароль не использован: эта система не предоставляет сохранённые сети.</translation>
    </message>
    <message id="saved-password-no-bus">
        <source>Saved password not used: the system message bus (D-Bus) cannot be reached.</source>
        <translation>Сохранённый пароль не использован: системная шина сообщений (D-Bus) недоступна.</translation>
    </message>
    <message id="saved-password-no-networkmanager">
        <source>Saved password not used: NetworkManager is not running.</source>
        <translation>Сохранённый пароль не использован: NetworkManager не запущен.</translation>
    </message>
    <message id="saved-password-not-saved">
        <source>Saved password not used: this computer no longer has the network saved.</source>
        <translation>Сохранённый пароль не использован: сеть больше не сохранена на этом компьютере.</translation>
    </message>
    <message id="saved-password-refused">
        <source>Saved password not used: the system did not allow reading it.</source>
        <translation>Сохранённый пароль не использован: система не разрешила его прочитать.</translation>
    </message>
    <message id="saved-password-agent-owned">
        <source>Saved password not used: it is kept in your keyring, not by the system.</source>
        <translation>Сохранённый пароль не использован: он хранится в вашей связке ключей, а не в системе.</translation>
    </message>
    <message id="saved-password-ask-every-time">
        <source>Saved password not used: the network asks for its password every time.</source>
        <translation>Сохранённый пароль не использован: сеть каждый раз запрашивает пароль.</translation>
    </message>
    <message id="saved-password-none">
        <source>Saved password not used: the network has no saved password.</source>
        <translation>Сохранённый пароль не использован: для сети не сохранён пароль.</translation>
    </message>
    <message id="saved-password-enterprise">
        <source>Saved password not used: the network uses 802.1X (enterprise) sign-in.</source>
        <translation>Сохранённый пароль не использован: сеть использует вход 802.1X (корпоративный).</translation>
    </message>
    <message id="saved-password-sae-only">
        <source>Saved password not used: the network uses WPA3 only, which the camera lacks.</source>
        <translation>Сохранённый пароль не использован: сеть использует только WPA3, его камера не поддерживает.</translation>
    </message>
    <message id="saved-password-unsupported">
        <source>Saved password not used: the camera lacks the network's security method.</source>
        <translation>Сохранённый пароль не использован: камера не поддерживает метод защиты этой сети.</translation>
    </message>
    <message id="saved-password-wep-key">
        <source>Saved password not used: a WEP key must be 5 or 13 characters or 10 or 26 hex digits.</source>
        <translation>Сохранённый пароль не использован: ключ WEP — это 5 или 13 символов либо 10 или 26 hex-цифр.</translation>
    </message>
    <message id="saved-password-too-long">
        <source>Saved password not used: it does not fit the camera's settings.</source>
        <translation>Сохранённый пароль не использован: он не помещается в настройки камеры.</translation>
    </message>
    <message id="saved-password-failed">
        <source>Saved password not used: NetworkManager did not give it.</source>
        <translation>Сохранённый пароль не использован: NetworkManager его не выдал.</translation>
    </message>
    <message id="delivery-incomplete">
        <source>Settings required for the delivery of video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Не заданы параметры, необходимые для передачи видео. 
Выполните необходимые настройки позже.</translation>
    </message>
    <message id="recording-incomplete">
        <source>Settings required to save the video are insufficient. 
Complete the necessary settings later.</source>
        <translation>Не заданы параметры, необходимые для сохранения видео. 
Выполните необходимые настройки позже.</translation>
    </message>
    <message id="transfer-question">
        <source>Transfer the updated settings to the camera now?</source>
        <translation>Передать обновленные настройки на камеру сейчас?</translation>
    </message>
    <message id="exit-question">
        <source>Would you like to exit the setup?</source>
        <translation>Выйти из настройки?</translation>
    </message>
    <message id="remove-account-question">
        <source>Are you sure you want to remove this account?</source>
        <translation>Удалить эту учетную запись?</translation>
    </message>
    <message id="camera-disconnected">
        <source>Camera disconnected</source>
        <translation>Камера отключена</translation>
    </message>
    <message id="camera-replaced">
        <source>Another camera took its place</source>
        <translation>Вместо неё подключена другая камера</translation>
    </message>
    <message id="updates-not-applied">
        <source>Updates that were not transferred were not applied to the camera.</source>
        <translation>Изменения, которые не были переданы, не применены к камере.</translation>
    </message>
    <message id="last-streaming-error">
        <source>An error occurred during your last live streaming attempt.</source>
        <translation>При последней попытке прямой трансляции произошла ошибка.</translation>
    </message>
    <message id="handbook-error">
        <source>Check the handbook regarding error %1.</source>
        <translation>Сведения об ошибке %1 см. в руководстве.</translation>
    </message>
    <message id="about-title">
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message id="licensing-info">
        <source>Licensing Info</source>
        <translation>Сведения о лицензиях</translation>
    </message>
    <message id="next">
        <source>&amp;Next</source>
        <translation>&amp;Далее</translation>
    </message>
    <message id="camera-found">
        <source>We have confirmed that a camera that supports live streaming is connected to your computer. 
Click Next.</source>
        <translation>К компьютеру подключена камера с поддержкой прямых трансляций. 
Нажмите «Далее».</translation>
    </message>
    <message id="transfer-to-camera">
        <source>&amp;Transfer to camera</source>
        <translation>&amp;Передать на камеру</translation>
    </message>
    <message id="dont-transfer-to-camera">
        <source>&amp;Don't transfer to camera</source>
        <translation>&amp;Не передавать на камеру</translation>
    </message>
    <message id="wifi-check-note">
        <source>When the combination of the SSID and the password is in error, you will be unable to connect the 
camera to the Wi-Fi. 
Be sure to check the connection from the camera.</source>
        <translation>Если SSID и пароль не соответствуют друг другу, камера не сможет подключиться к 
сети Wi-Fi. 
Обязательно проверьте подключение на камере.</translation>
    </message>
    <message id="text-cut-note">
        <source>Too long: only the part that fits was kept.</source>
        <translation>Слишком длинно: сохранена только часть, которая помещается.</translation>
    </message>
    <message id="transfer-completed">
        <source>Transfer completed.</source>
        <translation>Передача завершена.</translation>
    </message>
    <message id="transfer-failed">
        <source>Transfer failed.</source>
        <translation>Сбой передачи.</translation>
    </message>
    <message id="transfer-again">
        <source>Please perform the transfer again.</source>
        <translation>Повторите передачу.</translation>
    </message>
    <message id="optional">
        <source>(Optional)</source>
        <translation>(Необязательно)</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="ui-font-face">
        <source>Meiryo UI Regular</source>
        <translation>Meiryo UI Regular</translation>
    </message>
    <message id="camera-not-allowed">
        <source>A camera was found (%1), but you are not allowed to use it. 
Install the udev rule that comes with %2, then disconnect the camera, connect it again and click Next.</source>
        <translation>Обнаружена камера (%1), но у вас нет прав на её использование. 
Установите правило udev из комплекта %2, затем отключите камеру, снова подключите её и нажмите «Далее».</translation>
    </message>
    <message id="service-unreachable">
        <source>%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later.</source>
        <translation>Не удалось связаться с %1, или ответ не соответствует ожидаемому. Вход в учетную запись сохранен; повторите попытку позже.</translation>
    </message>
    <message id="credentials-too-long">
        <source>The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store.</source>
        <translation>Не удалось войти в %1: служба вернула учетные данные длиннее, чем может сохранить камера.</translation>
    </message>
    <message id="sign-in-failed">
        <source>The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later.</source>
        <translation>Не удалось войти в %1: служба недоступна или ответ не соответствует ожидаемому. Повторите попытку позже.</translation>
    </message>
    <message id="browser-failed">
        <source>The sign-in page cannot be shown because the built-in browser could not start.</source>
        <translation>Невозможно показать страницу входа, так как не удалось запустить встроенный браузер.</translation>
    </message>
    <message id="browser-not-included">
        <source>Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept.</source>
        <translation>Для входа нужен компонент браузера, который не входит в эту версию программы. Учётные записи, уже сохранённые в камере, остаются без изменений.</translation>
    </message>
    <message id="read-failed">
        <source>The camera's settings could not be read (%1). 
Check that the camera is turned on and connected, then click Next to try again.</source>
        <translation>Не удалось прочитать настройки камеры (%1). 
Убедитесь, что камера включена и подключена, и нажмите «Далее», чтобы повторить попытку.</translation>
    </message>
    <message id="result-8000">
        <source>general failure</source>
        <translation>общий сбой</translation>
    </message>
    <message id="result-8101">
        <source>camera busy</source>
        <translation>камера занята</translation>
    </message>
    <message id="result-8102">
        <source>invalid parameter</source>
        <translation>недопустимый параметр</translation>
    </message>
    <message id="result-8103">
        <source>end of file</source>
        <translation>конец файла</translation>
    </message>
    <message id="result-8105">
        <source>file not found</source>
        <translation>файл не найден</translation>
    </message>
    <message id="result-8106">
        <source>path not found</source>
        <translation>путь не найден</translation>
    </message>
    <message id="result-8108">
        <source>access denied</source>
        <translation>доступ запрещён</translation>
    </message>
    <message id="result-8109">
        <source>disk full</source>
        <translation>диск заполнен</translation>
    </message>
    <message id="result-810a">
        <source>already exists</source>
        <translation>уже существует</translation>
    </message>
    <message id="result-810b">
        <source>too many open files</source>
        <translation>слишком много открытых файлов</translation>
    </message>
    <message id="result-810d">
        <source>open failed</source>
        <translation>не удалось открыть</translation>
    </message>
    <message id="result-8116">
        <source>not supported or not found</source>
        <translation>не поддерживается или не найдено</translation>
    </message>
    <message id="result-8117">
        <source>not empty</source>
        <translation>не пусто</translation>
    </message>
    <message id="result-8119">
        <source>invalid file</source>
        <translation>недопустимый файл</translation>
    </message>
    <message id="result-811a">
        <source>device not ready</source>
        <translation>устройство не готово</translation>
    </message>
    <message id="result-8201">
        <source>time-out</source>
        <translation>время ожидания истекло</translation>
    </message>
    <message id="result-8401">
        <source>out of memory or no device list</source>
        <translation>недостаточно памяти или нет списка устройств</translation>
    </message>
    <message id="result-8601">
        <source>no serial number</source>
        <translation>нет серийного номера</translation>
    </message>
    <message id="result-unknown">
        <source>unknown result code</source>
        <translation>неизвестный код результата</translation>
    </message>
    <message id="result-in-use">
        <source>the camera is in use by another program</source>
        <translation>камера используется другой программой</translation>
    </message>
    <message id="text-too-long">
        <source>%1 is too long for the camera. Shorten it and transfer again.</source>
        <translation>%1: слишком длинное значение для камеры. Сократите его и повторите передачу.</translation>
    </message>
    <message id="read-back-differs">
        <source>The camera did not keep %1 as it was sent. Please perform the transfer again.</source>
        <translation>Камера сохранила значение «%1» не так, как оно было отправлено. Повторите передачу.</translation>
    </message>
    <message id="browser-as-root">
        <source>The sign-in page cannot be shown because the built-in browser does not run with administrator (root) rights. Start the program as a normal user to sign in.</source>
        <translation>Невозможно показать страницу входа: встроенный браузер не работает с правами администратора (root). Чтобы войти, запустите программу от имени обычного пользователя.</translation>
    </message>
</context>
</TS>
